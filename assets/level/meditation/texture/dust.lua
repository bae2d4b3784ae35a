-- Floor dust where the heroine lands: puffs roll out low and sideways while gActive is
-- true (the game clears it after 300 ms), then the last puffs settle and the effect
-- reports Done.
SetTexture("dust_puff.png")
SetBlendMode(kBlendNormal)

pVelocity = Allocate(2)
pAge = Allocate(1)
pLife = Allocate(1)
SetNumParticles(40)

gActive = true

pPosition:Init(Vec2(fRange(-10, 10), fRange(-4, 4)))
pVelocity:Init(Vec2(fRange(-70, 70), fRange(-30, -5)))
pAge:Init(0)
pLife:Init(fRange(0.4, 0.8))
pScale:Init(fRange(0.6, 1.3))
pColor:Init(Color(1, 1, 1, 0.8))

pAge:Anim(pAge + fTimeScale(1))
pVelocity:Anim(pVelocity + fTimeScale(pVelocity * -1.5))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pScale:Anim(pScale + fTimeScale(0.8))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.1, 0.8, pLife, 0)))
Anim(fExpire(fLess(pLife, pAge)))

local emit = NewParticleGenerator()
local kLongestLife = 0.8
local quiet = 0 -- seconds since the emission stopped

function Create()
    quiet = 0
end

function Update(dt)
    if gActive then
        Spawn(emit(60, dt)) -- 60 puffs a second
        quiet = 0
        return
    end
    quiet = quiet + dt
    if quiet > kLongestLife then
        Done()
    end
end
