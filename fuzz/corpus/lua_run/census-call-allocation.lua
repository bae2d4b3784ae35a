local f = function() local t, i = {}, 0 while true do i = i + 1 t[i] = string.rep('x', 4096) .. i end end f()
