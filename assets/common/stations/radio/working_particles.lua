-- Notes floating up from the playing radio, swaying as they rise and fading out. It
-- emits while gActive is set; the radio clears it when the tune ends.
SetTexture("note.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the note appeared
pLife = Allocate(1) -- seconds it lasts
SetNumParticles(24)

gActive = true

pPosition:Init(Vec2(fRange(-18, 18), 0))
pVelocity:Init(Vec2(fRange(-16, 16), fRange(-40, -28)))
pAge:Init(0)
pLife:Init(fRange(1.4, 2.0))
pScale:Init(fRange(0.6, 0.9))
pColor:Init(fPick(Color(1, 0.85, 0.4, 1), Color(0.6, 0.85, 1, 1), Color(1, 0.6, 0.8, 1)))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.2, 1, pLife * 0.4, 1, pLife * 0.4, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(3, dt * 1000))
    end
end
