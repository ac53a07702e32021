-- 200,000 string keys "k" .. i set, then read back.
local n = 200000
local map = {}
for i = 0, n - 1 do map["k" .. tostring(i)] = i end
local last = 0
for i = 0, n - 1 do last = map["k" .. tostring(i)] end
print(last)
