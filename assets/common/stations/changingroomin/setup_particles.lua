-- Sparkles glinting over the changing room while fresh robes are hung, rising a little
-- and fading. It emits while gActive is set; the room clears it when the robes are in.
SetTexture("sparkle.png")

pVelocity = Allocate(2)
pAge = Allocate(1)  -- seconds since the sparkle appeared
pLife = Allocate(1) -- seconds it lasts
pSize = Allocate(1)
SetNumParticles(16)

gActive = true

pPosition:Init(Vec2(fRange(-26, 26), fRange(-40, 10)))
pVelocity:Init(Vec2(fRange(-4, 4), fRange(-14, -6)))
pAge:Init(0)
pLife:Init(fRange(0.6, 1.0))
pSize:Init(fRange(0.5, 0.9))
pColor:Init(fPick(Color(1, 0.95, 0.7, 1), Color(0.8, 0.95, 1, 1), Color(1, 1, 1, 1)))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(pSize * fFade(pAge, 0.6, pLife * 0.5, 1.1, pLife * 0.5, 0.4))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.15, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(8, dt * 1000))
    end
end
