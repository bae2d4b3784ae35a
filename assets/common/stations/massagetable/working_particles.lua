-- Petals drifting up from the massage table while the massage lasts, swaying as they
-- rise and fading out, in the soft pinks of the room's rugs. It emits while gActive is
-- set; the table clears it when the massage ends.
SetTexture("petal.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the petal appeared
pLife = Allocate(1) -- seconds it lasts
SetNumParticles(20)

gActive = true

pPosition:Init(Vec2(fRange(-30, 30), fRange(-6, 6)))
pVelocity:Init(Vec2(fRange(-10, 10), fRange(-26, -16)))
pAge:Init(0)
pLife:Init(fRange(1.6, 2.4))
pScale:Init(fRange(0.6, 1.0))
pColor:Init(fPick(Color(1, 0.78, 0.82, 1), Color(1, 0.9, 0.8, 1), Color(0.96, 0.7, 0.78, 1)))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.25, 0.9, pLife * 0.35, 0.9, pLife * 0.45, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(4, dt * 1000))
    end
end
