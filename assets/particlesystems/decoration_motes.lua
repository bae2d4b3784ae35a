-- Motes of light over a decoration (a fountain's spray, a rest room's warm lamp): small
-- sparkles well up around the point the level places the effect at, drift up and sideways
-- and fade out. It runs for the whole day and gates nothing, so it never reports Done; it
-- emits while gActive is set, which it sets itself.
SetTexture("sparkle.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
pSway = Allocate(1)
pSwayRate = Allocate(1)
pWave = Allocate(2)
SetNumParticles(40)

gActive = true
fScale = fRange(0.25, 0.55)

pPosition:Init(Vec2(fRange(-26, 26), fRange(-8, 8)))
pVelocity:Init(Vec2(fRange(-5, 5), fRange(-30, -14)))
pAge:Init(0)
pLife:Init(fRange(1.8, 3.2))
pSway:Init(fRange(0, 6.283))
pSwayRate:Init(fRange(1.5, 3))
pScale:Init(fScale)
pColor:Init(fPick(Color(1, 1, 1, 0.8), Color(0.85, 0.95, 1, 0.8), Color(1, 0.95, 0.8, 0.8)))

pAge:Anim(pAge + fTimeScale(1))
pSway:Anim(pSway + fTimeScale(pSwayRate))
pWave:Anim(f2dRotation(pSway))
pPosition:Anim(pPosition + fTimeScale(pVelocity + Vec2(pWave[2] * 10, 0)))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.8, 1, pLife * 0.6, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(9, dt * 1000))
    end
end
