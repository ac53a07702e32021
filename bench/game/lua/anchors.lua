-- The anchor programs in Lua, for the side-by-side run of
-- bench/game_code.cpp: `anchors.lua <program> <n>` runs one and prints the
-- seconds it took (start-up excluded) and its answer.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end

local function fill_and_sum(n)
  local items = {}
  for i = 0, n - 1 do items[i] = i end
  local sum = 0
  for i = 0, n - 1 do sum = sum + items[i] end
  return sum
end

local function map_set_get(n)
  local map = {}
  for i = 0, n - 1 do map["k" .. i] = i end
  local sum = 0
  for i = 0, n - 1 do sum = sum + map["k" .. i] end
  return sum
end

local function steering(n)
  local x, y, heading = 0, 0, 0
  for _ = 1, n do
    heading = heading + 0.001
    x = x + math.cos(heading) * 2
    y = y + math.sin(heading) * 2
  end
  return math.sqrt(x * x + y * y)
end

local programs = {fib = fib, fill_and_sum = fill_and_sum, map_set_get = map_set_get, steering = steering}
local program = programs[arg[1]]
local n = tonumber(arg[2])
local start = os.clock()
local answer = program(n)
io.write(string.format("%.6f %.17g\n", os.clock() - start, answer))
