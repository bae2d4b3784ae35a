-- A thought bursting: a ring of soft sparks flies out, slows and fades. A relaxing
-- thought bursts in light sparks; the game sets textureName (here 'wrong_particle') for a
-- caught stressing thought, which bursts in dark shards. Reports Done when the last spark
-- has gone.
local picture = "calm_spark.png"
if textureName ~= nil then
    picture = textureName .. ".png"
end
SetTexture(picture)
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
SetNumParticles(30)

gActive = true

pPosition:Init(Vec2(fRange(-6, 6), fRange(-6, 6)))
pVelocity:Init(Vec2(fRange(-120, 120), fRange(-120, 120)))
pAge:Init(0)
pLife:Init(fRange(0.3, 0.6))
pScale:Init(fRange(0.5, 1.1))
pColor:Init(fPick(Color(1, 1, 1, 1), Color(1, 0.95, 0.75, 1), Color(0.8, 0.9, 1, 1)))

pAge:Anim(pAge + fTimeScale(1))
pVelocity:Anim(pVelocity + fTimeScale(pVelocity * -1.8))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.05, 1, pLife * 0.4, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()
local kLongestLife = 0.6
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
        Spawn(emit(20000, 1)) -- 20 sparks at once
    end
    age = age + dt
    if age > kLongestLife then
        Done()
    end
end
