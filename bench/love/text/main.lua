-- One frame is 5,000 lines of 40 characters printed with the default font
-- onto an 800 x 600 canvas, finished by reading one pixel back (as the
-- runtime's benchmark does); prints characters per second over 20 frames
-- after 3 warm-up frames, then quits.
local LINES, CHARACTERS = 5000, 40
local line = ("The quick brown fox jumps over 1234567890"):sub(1, CHARACTERS)

local function frame(canvas)
  love.graphics.setCanvas(canvas)
  love.graphics.clear(0, 0, 0, 1)
  for i = 0, LINES - 1 do
    love.graphics.print(line, (i % 7) * 10, (i % 40) * 15)
  end
  love.graphics.setCanvas()
  canvas:newImageData(1, 1, 0, 0, 1, 1)
end

function love.load()
  local canvas = love.graphics.newCanvas(800, 600)
  for _ = 1, 3 do frame(canvas) end
  local frames = 20
  local start = love.timer.getTime()
  for _ = 1, frames do frame(canvas) end
  local seconds = love.timer.getTime() - start
  print(string.format("love.graphics.print: %.0f ms/frame, %.3fM characters/s", seconds / frames * 1000,
                      frames * LINES * CHARACTERS / seconds / 1e6))
  love.event.quit()
end
