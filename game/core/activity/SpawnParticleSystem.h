#pragma once

// Starting a particle effect in the running activity's foreground. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"

class TLuaParticleSystem;

namespace YOLT::Core {

// When the effect file exists: starts the system over (with reset), loads the effect
// into it, shows it in the current activity's foreground particles at position (a
// system shown there already moves) and sets "gActive = true" in its script. Nothing for
// a null system. An effect that does not load (no file name, a missing file: logged
// here; a script that fails: logged by the system) is shown nowhere and counts as done at
// once (IsDone), so that a step waiting on it goes on; the system is not reset then.
// Without a current activity the effect loads but is shown nowhere. The system is not owned: it
// must outlive its place in the activity's list (BaseActivity::ClearParticleSystems).
void SpawnParticleSystem(TLuaParticleSystem* system, const TString& effectFile, bool reset,
                         const TVec3& position);
// Whether effectFile names an existing file; when not, logs as SpawnParticleSystem does.
bool HasEffectFile(const TString& effectFile);

} // namespace YOLT::Core
