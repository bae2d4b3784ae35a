-- A swirl of paint drops where a spoon is stirred into a jar (or a bottle is filled):
-- the drops burst up and out, fall back and fade from "initialColor" (the mixed colour)
-- to "finalColor" (the same, transparent). One burst; Done once the last drop has gone.
SetTexture("drop.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the drop appeared
pLife = Allocate(1) -- seconds it lasts
pSize = Allocate(1)
SetNumParticles(40)

pPosition:Init(Vec2(fRange(-18, 18), fRange(-4, 4)))
pVelocity:Init(Vec2(fRange(-70, 70), fRange(-150, -60)))
pAge:Init(0)
pLife:Init(fRange(0.5, 0.9))
pSize:Init(fRange(0.4, 0.9))
pColor:Init(initialColor)

pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, 320)))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pSize)
pColor:Anim(initialColor + (finalColor - initialColor) * (pAge / pLife))
Anim(fExpire(fLess(pLife, pAge)))

local burst = false
local kLongestLife = 0.9
local age = 0

function Update(dt)
    if not burst then
        Spawn(30)
        burst = true
    end
    age = age + dt
    if age > kLongestLife then
        Done()
    end
end
