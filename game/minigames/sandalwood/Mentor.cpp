/*
 * Runs the mentor's order cycle through Update and HandleMessage. NewCommand builds the icons and
 * sets mEntering, UpdateEntering chains their enter animations, and HandleMessage judges catches
 * into mCaught, which holds raw pointers into mCommand and so is cleared whenever mCommand is.
 * Once every icon is lit, Update runs UpdateBurst while mCompleted is set, then FinishCommand. The
 * three catch animations are shared by all icons; PlayOver moves one onto an icon's lit picture.
 */
#include "game/minigames/sandalwood/Mentor.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/minigames/sandalwood/Flower.h"
#include "game/minigames/sandalwood/Fruit.h"
#include "game/minigames/sandalwood/Leaf.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"
#include "game/minigames/sandalwood/UniformDraw.h"

#include <algorithm>

namespace YOLT::SandalwoodMinigame {

// An order of no products would complete at every update and pour points into the score;
// such content is refused when read (logged), and an order always asks for at least one.
int32_t Mentor::ClampSize(int32_t size)
{
    return std::clamp(size, 1, kMostCommandSize);
}

// The largest size is held between the clamped smallest size and one past kMostCommandSize: a min
// of 3 with a max of 2 gives a max of 3.
Mentor::Mentor(SandalwoodWorld& world, const Settings& settings)
    : Identified(TSprite::Create(0)), mWorld(world),
      mCommandSizeMax(std::clamp(settings.commandSizeMax, ClampSize(settings.commandSizeMin),
                                 kMostCommandSize + 1)),
      mCommandSizeMin(ClampSize(settings.commandSizeMin)),
      mCommandPosition(settings.commandPosition)
{
    SetPosition(settings.position);
    const struct
    {
        CatchAnimation* animation;
        const char* table;
    } catches[] = {
        {&mRightCatch, "RightCatch"}, {&mWrongCatch, "WrongCatch"}, {&mLoseCatch, "LoseCatch"}};
    // Each catch animation is built from its table in kAnimations with no texture, at 0, 0;
    // PlayOver gives it a texture and a place later.
    for (const auto& each : catches)
        Core::CreateSpriteAnimator(each.animation->picture, each.animation->object,
                                   each.animation->animator, kAnimations, each.table, nullptr, 0.0f,
                                   0.0f);
    AttachCatchPictures();
    NewCommand();
}

Mentor::~Mentor()
{
    // The animators go before the pictures they move.
    ClearCommand();
}

// Every icon in order, lit or not; the generator's bag is built from these.
std::vector<ProductId> Mentor::GetCommandIds() const
{
    std::vector<ProductId> ids;
    for (const std::unique_ptr<CommandItem>& item : mCommand)
        ids.push_back(item->id);
    return ids;
}

// An icon counts as unlit while its pointer is not in mCaught.
std::vector<ProductId> Mentor::GetWantedIds() const
{
    std::vector<ProductId> ids;
    for (const std::unique_ptr<CommandItem>& item : mCommand)
        if (std::find(mCaught.begin(), mCaught.end(), item.get()) == mCaught.end())
            ids.push_back(item->id);
    return ids;
}

const char* Mentor::GetShownCatch() const
{
    if (mRightCatch.picture->IsVisible())
        return "right";
    if (mWrongCatch.picture->IsVisible())
        return "wrong";
    if (mLoseCatch.picture->IsVisible())
        return "lose";
    return "";
}

void Mentor::ClearCommand()
{
    // Both pictures leave the mentor's sprite before the items that own them are destroyed, and
    // mCaught is cleared first because it points into mCommand.
    for (const std::unique_ptr<CommandItem>& item : mCommand) {
        GetSprite()->RemoveChild(item->darkPicture.get());
        GetSprite()->RemoveChild(item->litPicture.get());
    }
    mCaught.clear();
    mCommand.clear();
}

void Mentor::NewCommand()
{
    ClearCommand();
    const float r = NextUniform(mWorld.GetActivity().GetRandom());
    // Example with min 2 and max 5: r 0.5 gives 2 + int(1.5) = 3, r 0.99 gives 4, and r 1.0 would
    // give 5, which is cut to 4; with min = max = 3 the cap max(3, 2) keeps 3.
    mCommandSize = mCommandSizeMin +
                   static_cast<int32_t>(static_cast<float>(mCommandSizeMax - mCommandSizeMin) * r);
    // r may round up to 1.0: the largest size is never reached.
    mCommandSize = std::min(mCommandSize, std::max(mCommandSizeMin, mCommandSizeMax - 1));
    for (int32_t i = 0; i < mCommandSize; ++i)
        mCommand.push_back(MakeCommandItem());
}

std::unique_ptr<CommandItem> Mentor::MakeCommandItem()
{
    auto item = std::make_unique<CommandItem>();
    const float r1 = NextUniform(mWorld.GetActivity().GetRandom());
    const float r2 = NextUniform(mWorld.GetActivity().GetRandom());
    // int(2r + 0.5): r below 0.25 gives fruit, 0.25 up to 0.75 gives leaf, and from 0.75 on gives
    // flower (2.5 at r = 1 is capped to 2); the variant is 0 when r2 is below 0.5, else 1.
    item->id.kind = std::min(static_cast<int32_t>(2.0f * r1 + 0.5f), ProductId::kFlower);
    item->id.variant = std::min(static_cast<int32_t>(r2 + 0.5f), 1);

    const std::shared_ptr<TTexture> lit = mWorld.GetActivity().GetTexture(
        ProductId::BuildTextureName(item->id.kind, item->id.variant, "command", ""));
    // Without the lit texture the width is 0, and every icon stands on the first one's place.
    const float width = lit ? static_cast<float>(lit->GetWidth()) : 0.0f;
    // The item is not pushed yet, so mCommand.size() is its index: the third icon with a 64-pixel
    // texture stands at commandPosition.x + 128.
    const float x = mCommandPosition.x + static_cast<float>(mCommand.size()) * width;
    const float y = mCommandPosition.y;
    item->litPicture = TSprite::Create(-1);
    item->litPicture->SetTexture(lit);
    item->litPicture->SetPosition(TVec2(x, y));
    item->litPicture->SetVisible(false);
    GetSprite()->AddChild(item->litPicture);

    Core::CreateSpriteAnimator(item->darkPicture, item->darkObject, item->enterAnimator,
                               kAnimations, "CommandEnter",
                               mWorld.GetActivity().GetTexture(ProductId::BuildTextureName(
                                   item->id.kind, item->id.variant, "command", "dark")),
                               x, y);
    item->darkPicture->SetLayer(-2);
    GetSprite()->AddChild(item->darkPicture);
    // Only the first icon starts entering at once; UpdateEntering starts the rest.
    if (mCommand.empty()) {
        item->enterAnimator->Play();
        item->enterStarted = true;
    }
    mEntering = true;
    return item;
}

bool Mentor::FindMatch(const TreeProduct& product, CommandItem*& match) const
{
    // Going left to right, the first unlit icon of the product's class and variant is taken, so of
    // two equal icons the left one lights first.
    for (const std::unique_ptr<CommandItem>& item : mCommand) {
        if (std::find(mCaught.begin(), mCaught.end(), item.get()) != mCaught.end())
            continue;
        const Core::ClassId kind = item->id.kind == ProductId::kLeaf     ? &Leaf::TypeId
                                   : item->id.kind == ProductId::kFlower ? &Flower::TypeId
                                                                         : &Fruit::TypeId;
        if (product.IsKindOf(kind) && product.GetVariant() == item->id.variant) {
            match = item.get();
            return true;
        }
    }
    return false;
}

bool Mentor::HandleMessage(const Core::Telegram& telegram)
{
    // Nothing is judged while icons enter or a completed command bursts; every path returns false.
    if (mEntering || mCompleted || telegram.msg != kCatchMessage)
        return false;
    const auto* product =
        dynamic_cast<const TreeProduct*>(telegram.extraInfo.GetObject<Core::MovableEntity>());
    if (product == nullptr)
        return false;
    CommandItem* match = nullptr;
    if (FindMatch(*product, match))
        OnRightCatch(*match);
    else
        OnWrongCatch();
    return false;
}

void Mentor::OnRightCatch(CommandItem& match)
{
    mWorld.GetActivity().PlaySound(kRightSound);
    // The icon lit before keeps its lit picture showing from now on; the new one stays hidden
    // under the RightCatch animation until the next right catch or the burst.
    if (!mCaught.empty())
        mCaught.back()->litPicture->SetVisible(true);
    StopCatchAnimations();
    mWrongCatch.picture->SetVisible(false);
    mLoseCatch.picture->SetVisible(false);
    match.litPicture->SetVisible(false);
    mCaught.push_back(&match);
    mWrongInARow = 0;
    PlayOver(mRightCatch, match);
    if (static_cast<int32_t>(mCaught.size()) == mCommandSize)
        mCompleted = true;
}

void Mentor::OnWrongCatch()
{
    mWorld.GetActivity().PlaySound(kWrongSound);
    ++mWrongInARow;
    // The first wrong catch in a row costs nothing; with nothing lit it only plays the sound.
    if (mWrongInARow < 2) {
        if (!mCaught.empty()) {
            StopCatchAnimations();
            mRightCatch.picture->SetVisible(false);
            mLoseCatch.picture->SetVisible(false);
            mCaught.back()->litPicture->SetVisible(false);
            PlayOver(mWrongCatch, *mCaught.back());
        }
        return;
    }
    // On the second in a row the count restarts and a mistake is counted even when no icon is lit;
    // otherwise the last lit icon leaves mCaught under LoseCatch. Example: with three icons lit,
    // two wrong catches leave two lit.
    mWrongInARow = 0;
    mWorld.CountMistake();
    if (mCaught.empty())
        return;
    StopCatchAnimations();
    mRightCatch.picture->SetVisible(false);
    mWrongCatch.picture->SetVisible(false);
    mCaught.back()->litPicture->SetVisible(false);
    PlayOver(mLoseCatch, *mCaught.back());
    mCaught.pop_back();
}

void Mentor::StopCatchAnimations()
{
    for (CatchAnimation* animation : {&mRightCatch, &mWrongCatch, &mLoseCatch})
        animation->animator->Stop();
}

void Mentor::PlayOver(CatchAnimation& animation, const CommandItem& item)
{
    // The animation starts from the icon's texture and matrix; RecaptureTarget is called only
    // after both are set.
    animation.picture->SetTexture(item.litPicture->GetTexture());
    animation.picture->SetMatrix(item.litPicture->GetMatrix());
    animation.picture->SetVisible(true);
    animation.animator->RecaptureTarget();
    animation.animator->Play();
    // Removing and adding it again makes the picture the last child of the mentor's sprite.
    GetSprite()->RemoveChild(animation.picture.get());
    GetSprite()->AddChild(animation.picture);
}

void Mentor::Update()
{
    // The catch animations tick on every update, also while icons enter.
    for (CatchAnimation* animation : {&mRightCatch, &mWrongCatch, &mLoseCatch})
        animation->animator->Tick();
    if (mEntering) {
        UpdateEntering();
        return;
    }
    // Only a full command goes on: while mCompleted is set the icons burst, and once UpdateBurst
    // clears it the next update finishes the command.
    if (static_cast<int32_t>(mCaught.size()) != mCommandSize)
        return;
    if (mCompleted)
        UpdateBurst();
    else
        FinishCommand();
}

void Mentor::UpdateEntering()
{
    mEntering = false;
    const CommandItem* previous = nullptr;
    for (const std::unique_ptr<CommandItem>& item : mCommand) {
        // An icon starts when the one before it has reached kChainFrame or stopped; the one before
        // was ticked earlier in this same loop, so both can happen on one update.
        if (!item->enterStarted && previous != nullptr &&
            (previous->enterAnimator->GetCurrentFrame() >= kChainFrame ||
             !previous->enterAnimator->IsPlaying())) {
            item->enterAnimator->Play();
            item->enterStarted = true;
        }
        item->enterAnimator->Tick();
        if (!item->enterStarted || item->enterAnimator->IsPlaying())
            mEntering = true;
        previous = item.get();
    }
}

void Mentor::UpdateBurst()
{
    if (mRightCatch.animator->IsPlaying())
        return;
    const uint32_t now = mWorld.GetActivity().GetTimeMs();
    // The first burst starts at once, after the last icon is shown lit; each later one waits for
    // the world's burst and the LoseCatch animation to end, or for kBurstMostMs since the previous
    // one, measured as an unsigned difference.
    if (mBurstIndex == 0) {
        mCaught.back()->litPicture->SetVisible(true);
        mRightCatch.picture->SetVisible(false);
    } else if ((!mWorld.IsBurstDone() || mLoseCatch.animator->IsPlaying()) &&
               now - mBurstStartMs < kBurstMostMs) {
        return;
    }
    // After the last icon the burst is over, and Update calls FinishCommand on the next update.
    if (mBurstIndex >= mCommandSize) {
        mCompleted = false;
        mBurstIndex = 0;
        return;
    }
    CommandItem& item = *mCommand[static_cast<size_t>(mBurstIndex)];
    item.litPicture->SetVisible(false);
    item.darkPicture->SetVisible(false);
    const TVec2 at = item.litPicture->GetPosition();
    const TVec3 position = GetPosition();
    // The icon's place is relative to the mentor, so the mentor's position is added; z is set to
    // 0.
    mWorld.StartBurst(TVec3(at.x + position.x, at.y + position.y, 0.0f));
    mRightCatch.animator->Stop();
    PlayOver(mLoseCatch, item);
    mRightCatch.picture->SetVisible(false);
    ++mBurstIndex;
    mBurstStartMs = now;
}

void Mentor::FinishCommand()
{
    mWorld.GetActivity().PlaySound(kComboSound);
    mWorld.CompleteCommand();
    mCaught.clear();
    // The children are dropped and the hidden catch pictures attached again before NewCommand adds
    // the new icons after them.
    GetSprite()->RemoveAllChildren();
    AttachCatchPictures();
    NewCommand();
    mWorld.OnNewCommand();
}

// Unlike FinishCommand, this stops the catch animations, clears every flag and counter, and
// credits nothing.
void Mentor::ResetCommands()
{
    ClearCommand();
    mEntering = false;
    mCompleted = false;
    mCommandSize = 0;
    mBurstIndex = 0;
    mWrongInARow = 0;
    StopCatchAnimations();
    GetSprite()->RemoveAllChildren();
    AttachCatchPictures();
    NewCommand();
}

void Mentor::AttachCatchPictures()
{
    for (CatchAnimation* animation : {&mRightCatch, &mWrongCatch, &mLoseCatch}) {
        animation->picture->SetVisible(false);
        GetSprite()->AddChild(animation->picture);
    }
}

} // namespace YOLT::SandalwoodMinigame
