-- The first tier: the pace of sandalwood.lua, orders of two or three products.
Mentor(mentor)
