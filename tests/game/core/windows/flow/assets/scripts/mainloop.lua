-- The dialog flow of the flow test: the test menu; its Quit button ends the program.
return function()
    DoMainWindow("scripts/windows/wndlevelselectorx.lua")
end
