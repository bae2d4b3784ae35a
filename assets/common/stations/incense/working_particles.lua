-- Smoke curling up from the lit incense: grey-blue puffs that drift sideways as they
-- rise, widen and thin out. It emits while gActive is set; the incense clears it when the
-- stick has burnt down, a minute after it was lit.
SetTexture("puff.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the puff appeared
pLife = Allocate(1) -- seconds it lasts
pSize = Allocate(1)
SetNumParticles(60)

gActive = true

pPosition:Init(Vec2(fRange(-2, 2), 0))
pVelocity:Init(Vec2(fRange(-10, 10), fRange(-38, -26)))
pAge:Init(0)
pLife:Init(fRange(1.6, 2.4))
pSize:Init(fRange(0.25, 0.4))
pColor:Init(fPick(Color(0.85, 0.85, 0.92, 0.5), Color(0.75, 0.78, 0.88, 0.45)))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pSize * fFade(pAge, 1, pLife, 3))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.3, 0.5, pLife - 0.3, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(12, dt * 1000))
    end
end
