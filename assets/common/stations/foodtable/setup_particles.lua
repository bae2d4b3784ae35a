-- Steam rising from the teapot while the tea brews: white wisps that widen and fade.
-- It emits while gActive is set; the table clears it when the tea is ready.
SetTexture("puff.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the wisp appeared
pLife = Allocate(1) -- seconds it lasts
pSize = Allocate(1)
SetNumParticles(40)

gActive = true

pPosition:Init(Vec2(fRange(-6, 6), 0))
pVelocity:Init(Vec2(fRange(-6, 6), fRange(-40, -28)))
pAge:Init(0)
pLife:Init(fRange(0.7, 1.1))
pSize:Init(fRange(0.3, 0.5))
pColor:Init(Color(1, 1, 1, 0.6))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pSize * fFade(pAge, 1, pLife, 2))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0.6, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(14, dt * 1000))
    end
end
