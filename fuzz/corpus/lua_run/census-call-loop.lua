local f = function() while true do end end f()
