-- The sprite scene of bench/sprites.cpp for LOVE 11.4: 100,000 rotated
-- sprites of one size from one image into a 1280 x 720 canvas per frame,
-- one pixel read back per frame. Prints milliseconds per frame and sprites
-- per second for love.graphics.draw and for a SpriteBatch, then quits.
--   SDL_VIDEODRIVER=offscreen love bench/love/sprites 4
local size = tonumber(arg[2] or arg[1]) or 4
local count, frames, warmup = 100000, 20, 3

local function image()
  local data = love.image.newImageData(size, size)
  data:mapPixel(function() return 1, 0.63, 0.25, 1 end)
  return love.graphics.newImage(data)
end

local function frame(canvas, drawScene)
  love.graphics.setCanvas(canvas)
  love.graphics.clear(0, 0, 0, 1)
  drawScene()
  love.graphics.setCanvas()
  canvas:newImageData(0, 1, 0, 0, 1, 1)  -- read back one pixel: the frame is really drawn
end

local function measure(name, canvas, drawScene)
  for _ = 1, warmup do frame(canvas, drawScene) end
  local start = love.timer.getTime()
  for _ = 1, frames do frame(canvas, drawScene) end
  local ms = (love.timer.getTime() - start) * 1000 / frames
  print(string.format("%s/%d %.1f ms/frame %.0f sprites/s", name, size, ms, count / ms * 1000))
end

function love.load()
  local img = image()
  local canvas = love.graphics.newCanvas(1280, 720)
  local half = size / 2
  local function position(i) return (i * 37) % 1280, (i * 91) % 720, math.rad(i % 360) end
  measure("draw", canvas, function()
    for i = 0, count - 1 do
      local x, y, r = position(i)
      love.graphics.draw(img, x, y, r, 1, 1, half, half)
    end
  end)
  local batch = love.graphics.newSpriteBatch(img, count, "stream")
  measure("spritebatch", canvas, function()
    batch:clear()
    for i = 0, count - 1 do
      local x, y, r = position(i)
      batch:add(x, y, r, 1, 1, half, half)
    end
    love.graphics.draw(batch)
  end)
  love.event.quit()
end
