-- Points at the day to play on the level selector: a short burst of sparkles springs
-- from the button's centre, arcs over and falls back, turning and fading. It sizes itself
-- as it loads and emits while gActive is set (the button sets it); the burst ends by
-- itself after a second and reports Done once its last sparkle has gone.
SetTexture("sparkle.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
pSize = Allocate(1)
pAngle = Allocate(1)
pTurn = Allocate(1)
SetNumParticles(64)

gActive = true
fScale = fRange(0.3, 0.7)

pPosition:Init(f2dRadius(fRange(0, 10)))
pVelocity:Init(Vec2(fRange(-90, 90), fRange(-200, -110)))
pAge:Init(0)
pLife:Init(fRange(0.7, 1.2))
pSize:Init(fScale)
pAngle:Init(fRange(0, 6.283))
pTurn:Init(fRange(-5, 5))
pColor:Init(fPick(Color(1, 0.92, 0.6, 1), Color(1, 0.8, 0.5, 1), Color(1, 1, 0.85, 1)))

SetUpGravity(260)
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pAngle:Anim(pAngle + fTimeScale(pTurn))
pUp:Anim(f2dRotation(pAngle))
pScale:Anim(pSize * fFade(pAge, 0.4, 0.2, 1, pLife, 0.2))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.1, 1, pLife * 0.5, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()
local kBurst = 1.0
local kLongestLife = 1.2
local running = 0

function Update(dt)
    running = running + dt
    if gActive and running < kBurst then
        Spawn(emit(50, dt * 1000))
    end
    if running > kBurst + kLongestLife then
        Done()
    end
end
