-- The side-by-side figure for bench/text.cpp: an 800 x 600 window without
-- vsync; only the graphics and timer modules are needed.
function love.conf(t)
  t.window.width = 800
  t.window.height = 600
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
end
