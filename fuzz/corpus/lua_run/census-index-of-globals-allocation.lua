setmetatable(_G, {__index = function() local t, i = {}, 0 while true do i = i + 1 t[i] = string.rep('x', 4096) .. i end end}) local x = absent
