keep = newproxy(true) getmetatable(keep).__gc = function() local t, i = {}, 0 while true do i = i + 1 t[i] = string.rep('x', 4096) .. i end end
