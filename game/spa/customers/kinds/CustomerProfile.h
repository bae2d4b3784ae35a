#pragma once

// The numbers, files and tastes that tell one customer kind from another: her body
// animation, hearts, tip and patience drain rates, the treatment types (0 to 2) she likes
// and dislikes, her allergen and her sounds. A kind whose liked type is drawn at
// construction (RandomLike) likes one type r = trunc(random x 3); with DislikeOthers she
// then dislikes the other two. The profiles of the eleven kinds are fixed
// (GetCustomerProfile).

#include <cstdint>
#include <vector>

namespace YOLT::Velmora {

// The eleven kinds, in the order the level scripts' registration functions are
// published (CustomerKindCatalog.h).
enum class CustomerKind : int32_t
{
    Businessman,
    BusinessWoman,
    OldLadie,
    Hippie,
    HollywoodTwins,
    Metrosexual,
    Mother,
    MrMuscles,
    OldMan,
    PregnantWoman,
    YoungBoy,
};

inline constexpr int32_t kCustomerKindCount = 11;

struct CustomerProfile
{
    enum class Taste
    {
        Fixed,         // liked and disliked as listed
        RandomLike,    // liked = {r}
        DislikeOthers, // liked = {r}, disliked = the other two types
    };

    const char* basePath;
    int32_t hearts;
    float tipRate;
    float patienceDrainRate;
    std::vector<int32_t> liked;
    std::vector<int32_t> disliked;
    Taste taste;
    // -1: no allergy.
    int32_t allergen;
    const char* humSound;
    const char* dragSound;
    // How far the head sits lower than a customer's head usually does.
    float headDrop;
};

const CustomerProfile& GetCustomerProfile(CustomerKind kind);

} // namespace YOLT::Velmora
