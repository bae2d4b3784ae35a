-- A tough stressing thought takes a hit: a few dark shards chip off it.
SetTexture("wrong_particle.png")
SetBlendMode(kBlendNormal)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
SetNumParticles(10)

gActive = true

pPosition:Init(Vec2(fRange(-8, 8), fRange(-8, 8)))
pVelocity:Init(Vec2(fRange(-90, 90), fRange(-90, 40)))
pAge:Init(0)
pLife:Init(fRange(0.25, 0.4))
pScale:Init(fRange(0.5, 0.9))
pColor:Init(Color(1, 1, 1, 1))

pAge:Anim(pAge + fTimeScale(1))
pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, 300)))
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
        Spawn(emit(6000, 1)) -- 6 shards at once
    end
    age = age + dt
    if age > 0.4 then
        Done()
    end
end
