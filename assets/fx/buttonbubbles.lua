-- Foam bubbles for the game's buttons: small clear bubbles well up along a button's
-- face, drift upwards swaying and fade out as they rise. The effect's origin is the
-- button's centre. It emits while gActive is set; once the game clears it, the bubbles
-- already out rise and fade, and the effect reports Done when the last one has gone.
--
-- fScale is each bubble's size; a button that wants larger or smaller bubbles scales it
-- when it starts the effect (pScale:Init(fScale * factor)).
SetTexture("bubble.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pAge = Allocate(1)   -- seconds since the bubble appeared
pLife = Allocate(1)  -- seconds it lasts
pSway = Allocate(1)  -- phase of its sideways sway, radians
pSwayRate = Allocate(1)
pWave = Allocate(2)  -- cosine and sine of the sway's phase
SetNumParticles(64)

gActive = true
fScale = fRange(0.35, 0.75)

-- Along the lower half of a button's face, about 200 pixels wide.
pPosition:Init(Vec2(fRange(-92, 92), fRange(-4, 16)))
pVelocity:Init(Vec2(fRange(-12, 12), fRange(-70, -38)))
pAge:Init(0)
pLife:Init(fRange(0.8, 1.5))
pSway:Init(fRange(0, 6.283))
pSwayRate:Init(fRange(4, 8))
pScale:Init(fScale)
pColor:Init(fPick(Color(1, 1, 1, 0.9), Color(1, 0.93, 0.82, 0.9), Color(0.85, 1, 0.95, 0.9)))

pAge:Anim(pAge + fTimeScale(1))
pSway:Anim(pSway + fTimeScale(pSwayRate))
pWave:Anim(f2dRotation(pSway))
pPosition:Anim(pPosition + fTimeScale(pVelocity + Vec2(pWave[2] * 14, 0)))
-- In quickly, held, then out over the last third of its life.
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.15, 1, pLife * 0.66, 1, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()
local kLongestLife = 1.5
local quiet = 0 -- seconds since the last bubble came out

-- Every spawn starts the quiet time over.
function Create()
    quiet = 0
end

function Update(dt)
    if gActive then
        Spawn(emit(24, dt * 1000))
    end
    quiet = quiet + dt
    if not gActive and quiet > kLongestLife then
        Done()
    end
end
