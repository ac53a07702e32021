-- The scene of bench/frame_scene.cpp for the reference engine: 10,000 live
-- particles (a soft disc, two colours over life, fading) updated and drawn
-- over 2,000 sprites on three layers, 1024 x 768. Runs FRAMES frames
-- (default 300) as fast as it can and prints the mean milliseconds a frame.
-- Run headless: SDL_VIDEODRIVER=offscreen love bench/love/frame_scene
local FRAMES = tonumber(os.getenv("FRAMES") or "300")
local frames, started = 0, 0
local system, blocks, layers

local function disc()
  local data = love.image.newImageData(64, 64)
  data:mapPixel(function(x, y)
    local d = math.sqrt((x + 0.5 - 32) ^ 2 + (y + 0.5 - 32) ^ 2)
    local a = math.max(0, math.min(1, (29 - d) / 4))
    return 1, 1, 1, a
  end)
  return love.graphics.newImage(data)
end

local function block()
  local data = love.image.newImageData(16, 16)
  data:mapPixel(function(x, y)
    if x == 0 or y == 0 or x == 15 or y == 15 then return 0.125, 0.125, 0.125, 1 end
    return 1, 0.5, 0.125, 1
  end)
  return love.graphics.newImage(data)
end

function love.load()
  love.window.setMode(1024, 768, {vsync = 0})
  math.randomseed(7)
  blocks = block()
  -- Each sprite is drawn on its own every frame, as the runtime draws its
  -- instances (the engine batches consecutive draws of one image itself).
  layers = {{}, {}, {}}
  for i = 0, 1999 do
    local layer = layers[i % 3 + 1]
    layer[#layer + 1] = {math.random(0, 1023), math.random(0, 767)}
  end
  system = love.graphics.newParticleSystem(disc(), 10000)
  system:setParticleLifetime(1000000)
  system:setSpeed(30, 120)
  system:setSpread(2 * math.pi)
  system:setSizes(0.25)
  system:setColors(1, 1, 0, 1, 0, 0.25, 1, 0.5)
  system:setEmissionArea("uniform", 512, 384)
  system:setPosition(512, 384)
  system:emit(10000)
  started = love.timer.getTime()
end

function love.update(dt)
  system:update(1 / 60)
  frames = frames + 1
  if frames == FRAMES then
    local elapsed = love.timer.getTime() - started
    print(string.format("love frame_scene: %d particles, 2000 sprites, %.3f ms a frame",
      system:getCount(), elapsed * 1000 / FRAMES))
    love.event.quit()
  end
end

function love.draw()
  love.graphics.clear(0, 0, 0)
  for l = 3, 1, -1 do
    for _, p in ipairs(layers[l]) do love.graphics.draw(blocks, p[1], p[2], 0, 1, 1, 8, 8) end
  end
  love.graphics.draw(system)
end
