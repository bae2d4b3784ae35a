-- Dialogs inside dialogs and windows without names, sizes or kinds.
for i = 1, 20 do
    MakeDialog { Text { label = tostring(i) }, WndCredits {}, {} }
end
MakeDialog {}
MakeDialog "not a table"
MakeDialog { WndNoSuchKind { name = "x" } }
CloseWindow("nothing by this name")
