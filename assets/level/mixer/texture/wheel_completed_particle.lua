-- A completed wheel: a wide bright flare from its hub, fading from "initialColor" to
-- "finalColor". One burst; Done once the last spark has gone.
SetTexture("drop.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
pSize = Allocate(1)
SetNumParticles(60)

pPosition:Init(Vec2(fRange(-10, 10), fRange(-10, 10)))
pVelocity:Init(Vec2(fRange(-200, 200), fRange(-200, 200)))
pAge:Init(0)
pLife:Init(fRange(0.6, 1.0))
pSize:Init(fRange(0.8, 1.6))
pColor:Init(initialColor)

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pSize * fFade(pAge, 0.1, pLife, 1))
pColor:Anim(initialColor + (finalColor - initialColor) * (pAge / pLife))
Anim(fExpire(fLess(pLife, pAge)))

local burst = false
local kLongestLife = 1.0
local age = 0

function Update(dt)
    if not burst then
        Spawn(50)
        burst = true
    end
    age = age + dt
    if age > kLongestLife then
        Done()
    end
end
