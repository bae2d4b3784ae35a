-- The burst of an order icon when the whole order is caught: a puff of golden sparks and
-- tiny green leaves flies out from the icon, slows, falls a little and fades. It bursts
-- once, at its start, and reports Done when the last spark has gone.
SetTexture("command_spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the spark came out
pLife = Allocate(1) -- seconds it lasts
SetNumParticles(40)

gActive = true

-- Round the icon's middle (the icons are 44 pixels wide).
pPosition:Init(Vec2(fRange(14, 30), fRange(14, 30)))
pVelocity:Init(Vec2(fRange(-140, 140), fRange(-170, 60)))
pAge:Init(0)
pLife:Init(fRange(0.35, 0.7))
pScale:Init(fRange(0.4, 0.9))
pColor:Init(fPick(Color(1, 0.85, 0.3, 1), Color(1, 0.95, 0.6, 1), Color(0.6, 0.95, 0.4, 1)))

pAge:Anim(pAge + fTimeScale(1))
pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, 260)))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.05, 1, pLife * 0.5, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()
local kLongestLife = 0.7
local age = 0 -- seconds since the burst

function Create()
    age = 0
end

function Update(dt)
    if gActive and age == 0 then
        Spawn(emit(28000, 1)) -- 28 sparks at once
    end
    age = age + dt
    if age > kLongestLife then
        Done()
    end
end
