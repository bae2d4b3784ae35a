-- A ring of sparks on a wheel slot where a spoon was used: they fly out all round and
-- fade from "initialColor" to "finalColor" (bright for a right colour, grey for a wrong
-- one). One burst; Done once the last spark has gone.
SetTexture("drop.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
SetNumParticles(30)

pPosition:Init(Vec2(0, 0))
pVelocity:Init(Vec2(fRange(-110, 110), fRange(-110, 110)))
pAge:Init(0)
pLife:Init(fRange(0.35, 0.6))
pColor:Init(initialColor)

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(fFade(pAge, 0.1, pLife, 0.8))
pColor:Anim(initialColor + (finalColor - initialColor) * (pAge / pLife))
Anim(fExpire(fLess(pLife, pAge)))

local burst = false
local kLongestLife = 0.6
local age = 0

function Update(dt)
    if not burst then
        Spawn(24)
        burst = true
    end
    age = age + dt
    if age > kLongestLife then
        Done()
    end
end
