-- The burst of golden stars when a target of the day is reached: one puff of stars
-- flies out from the mark, turns, falls and fades; the effect reports Done once the
-- last star has gone.
SetTexture("star.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the star appeared
pLife = Allocate(1) -- seconds it lasts
pAngle = Allocate(1)
pTurn = Allocate(1) -- radians a second
SetNumParticles(24)

pPosition:Init(f2dRadius(fRange(0, 4)))
pVelocity:Init(f2dRadius(fRange(60, 150)))
pAge:Init(0)
pLife:Init(fRange(0.5, 0.9))
pAngle:Init(fRange(0, 6.283))
pTurn:Init(fRange(-6, 6))
pScale:Init(fRange(0.5, 1))
pColor:Init(fPick(Color(1, 0.95, 0.7, 1), Color(1, 0.85, 0.4, 1)))

SetUpGravity(120)
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pAngle:Anim(pAngle + fTimeScale(pTurn))
pUp:Anim(f2dRotation(pAngle))
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, pLife * 0.5, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local burst = false
local kLongestLife = 0.9
local age = 0

function Update(dt)
    if not burst then
        Spawn(18)
        burst = true
    end
    age = age + dt
    if age > kLongestLife then
        Done()
    end
end
