-- Drops of the treatment rising softly from the customer on the treatment table. The
-- table gives their colour: "initialColor" is the jar's colour at 60 % opacity and
-- "finalColor" the same colour, transparent; each drop fades from the one to the other
-- over its life. It emits while gActive is set (the table clears it when the work ends).
SetTexture("puff.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the drop appeared
pLife = Allocate(1) -- seconds it lasts
pSize = Allocate(1)
SetNumParticles(80)

gActive = true

pPosition:Init(Vec2(fRange(-40, 40), fRange(-6, 6)))
pVelocity:Init(Vec2(fRange(-8, 8), fRange(-45, -20)))
pAge:Init(0)
pLife:Init(fRange(0.8, 1.4))
pSize:Init(fRange(0.35, 0.7))
pColor:Init(initialColor)

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pSize * fFade(pAge, 0.6, pLife, 1.3))
pColor:Anim(initialColor + (finalColor - initialColor) * (pAge / pLife))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(30, dt * 1000))
    end
end
