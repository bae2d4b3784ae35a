-- Library calls that loop in C over what they are given: each is stopped by the budget.
pcall(string.find, ("a"):rep(40), ("a?"):rep(40) .. ("a"):rep(40))
pcall(string.gsub, ("a"):rep(20000), "a-b", "")
pcall(string.rep, "x", 1073741824)
local t = {}
for i = 1, 100 do t[i] = i end
pcall(table.sort, t, function(a, b) return true end)
pcall(table.insert, {n = 1073741824}, 1, "x")
while true do collectgarbage() end
