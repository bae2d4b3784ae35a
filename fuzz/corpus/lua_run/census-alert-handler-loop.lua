_ALERT = function() while true do end end error('first')
