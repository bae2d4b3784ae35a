-- The main menu's foam: large, slow bubbles well up from the bottom of the screen,
-- sway as they rise and fade out on their way up. Positions are the screen's (the menu
-- draws the effect at 0, 0). It sizes itself as it loads and emits while gActive is set,
-- which it sets itself: the menu never tells it.
SetTexture("bubble.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
pSway = Allocate(1)
pSwayRate = Allocate(1)
pWave = Allocate(2)
SetNumParticles(96)

gActive = true
fScale = fRange(0.5, 1.1)

pPosition:Init(Vec2(fRange(0, 800), fRange(600, 630)))
pVelocity:Init(Vec2(fRange(-6, 6), fRange(-46, -26)))
pAge:Init(0)
pLife:Init(fRange(6, 11))
pSway:Init(fRange(0, 6.283))
pSwayRate:Init(fRange(1, 2.5))
pScale:Init(fScale)
pColor:Init(fPick(Color(1, 1, 1, 0.7), Color(1, 0.93, 0.82, 0.7), Color(0.85, 1, 0.95, 0.7)))

pAge:Anim(pAge + fTimeScale(1))
pSway:Anim(pSway + fTimeScale(pSwayRate))
pWave:Anim(f2dRotation(pSway))
pPosition:Anim(pPosition + fTimeScale(pVelocity + Vec2(pWave[2] * 18, 0)))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.8, 1, pLife * 0.6, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()

function Update(dt)
    if gActive then
        Spawn(emit(7, dt * 1000))
    end
end
