-- A relaxing thought touched but not yet burst: a few light motes drift up from it.
SetTexture("calm_spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
SetNumParticles(12)

gActive = true

pPosition:Init(Vec2(fRange(-12, 12), fRange(-12, 12)))
pVelocity:Init(Vec2(fRange(-25, 25), fRange(-70, -30)))
pAge:Init(0)
pLife:Init(fRange(0.3, 0.5))
pScale:Init(fRange(0.4, 0.7))
pColor:Init(Color(1, 0.97, 0.85, 1))

pAge:Anim(pAge + fTimeScale(1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.05, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()
local age = 0

function Create()
    age = 0
end

-- The game starts the loaded effect over for the next thought: it bursts anew.
function Restart()
    age = 0
    emit = NewParticleGenerator()
end

function Update(dt)
    if age == 0 then
        Spawn(emit(8000, 1)) -- 8 motes at once
    end
    age = age + dt
    if age > 0.5 then
        Done()
    end
end
