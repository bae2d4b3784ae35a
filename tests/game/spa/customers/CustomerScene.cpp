/*
 * Builds a level for customer tests. Start assembles generated content (body and head animation
 * XML, plain station, idea and treatment pictures, and any figures registered with AddTestFigure),
 * starts the harness and the level, and attaches an asset map that the scene owns. Helpers then
 * add customers and stations to that level, drive updates and mouse drags through the harness, and
 * compare recorded traces with golden files. AddTestFigure has to be called before Start, because
 * mFigures is only read there.
 */
#include "tests/game/spa/customers/CustomerScene.h"

#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "tests/support/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Three frames side by side, 40 pixels wide, registered at their centres.
std::string BodyAnimationXml()
{
    std::string xml = "<sequence name=\"testbody\">\n"
                      "  <img w=\"120\" h=\"100\" name=\"user:testkind.png\"/>\n"
                      "  <framelist>\n";
    const int heights[] = {CustomerScene::kFrontHeight, CustomerScene::kStaticHeight,
                           CustomerScene::kPoseHeight};
    // Frame i sits at x = 40 * i, takes its height from the scene constants and is registered at
    // half that height; for i = 2 that is x = 80 and regy = kPoseHeight / 2. The script then maps
    // the walk directions to frame 1, Static to frame 2 and every pose to frame 3.
    for (int i = 0; i < 3; ++i) {
        xml += "    <frame x=\"" + std::to_string(40 * i) + "\" y=\"0\" w=\"40\" h=\"" +
               std::to_string(heights[i]) + "\" regx=\"20\" regy=\"" +
               std::to_string(heights[i] / 2) + "\"/>\n";
    }
    xml += "  </framelist>\n  <script>";
    const char* walks[] = {"Front", "Side", "Back"};
    for (const char* name : walks)
        xml += std::string("function ") + name + "() frames{1} end ";
    const char* poses[] = {
        "Sitting",    "Sitting_Idle", "Sitting_Robed", "Sitting_Robed_Idle", "Robed_Static",
        "Robed_Idle", "Idle",         "Laying_Robed",  "Laying_Back_Robed",  "Jacuzzi"};
    xml += "function Static() frames{2} end ";
    for (const char* name : poses)
        xml += std::string("function ") + name + "() frames{3} end ";
    xml += "</script>\n</sequence>\n";
    return xml;
}

// The mood faces and the given ones, one frame each.
std::string HeadAnimationXml(const std::vector<std::string>& faces = {})
{
    std::string xml = "<sequence name=\"testhead\">\n"
                      "  <img w=\"30\" h=\"20\" name=\"user:testkind_head.png\"/>\n"
                      "  <framelist><frame x=\"0\" y=\"0\" w=\"30\" h=\"20\" regx=\"15\" "
                      "regy=\"10\"/></framelist>\n  <script>";
    // The mood faces always come first and the given ones follow, each defined as a one-frame
    // function.
    std::vector<std::string> all = {"Normal", "Mad", "Impacient", "Neutral", "Happy"};
    all.insert(all.end(), faces.begin(), faces.end());
    for (const std::string& face : all)
        xml += "function " + face + "() frames{1} end ";
    return xml + "</script>\n</sequence>\n";
}

// A grey sheet in the user data folder (the content folder is not written through the
// engine), where the animations name it.
void WriteSheet(const std::string& relative, int width, int height)
{
    // Every pixel holds the same 32-bit value, and the stride passed is width * 4 bytes, one
    // uint32_t per pixel.
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xff808080u);
    ASSERT_TRUE(WritePngImage(relative.c_str(), pixels.data(), width, height, width * 4));
}

std::string OpaquePng(int width, int height)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    // Each pixel gets four channel values, the last being 255, so no pixel is transparent.
    for (int i = 0; i < width * height; ++i)
        spec.rows.insert(spec.rows.end(), {200, 200, 255, 255});
    return EncodePng(spec);
}

} // namespace

CustomerTestDouble::CustomerTestDouble(SpaFloor* floor) : Identified(floor)
{
    // Graphics, money text and heart animation are set up in the constructor, so the double is
    // ready before the level receives it.
    LoadGraphics(kBasePath);
    BuildMoneyText();
    BuildHeartAnimation();
}

bool CustomerScene::Start(SpaHarness::Options options, const TString& level, int32_t sublevel,
                          const std::function<void()>& beforeLevel)
{
    // The caller's content is moved aside and the list is cleared, because a moved-from vector's
    // contents are unspecified; it is appended again after the scene's own entries.
    const std::vector<std::pair<std::string, std::string>> given = std::move(options.content);
    options.content.clear();
    const std::string folder = "common/characters/testkind/";
    options.content.emplace_back(folder + "testkind.xml", BodyAnimationXml());
    options.content.emplace_back(folder + "testkind_head.xml", HeadAnimationXml());
    const std::string picture = OpaquePng(kStationSize, kStationSize);
    // Each station kind gets the same picture for both its 1.png and its 2.png.
    for (const StationKindInfo& kind : GetStationKinds()) {
        for (const char* level : {"/1.png", "/2.png"})
            options.content.emplace_back(std::string("common/stations/") + kind.folder + level,
                                         picture);
    }
    options.content.emplace_back("common/stations/changingroomin/1_robes_0.png", picture);
    const std::string idea = OpaquePng(16, 16);
    // Idea images cover the kinds from ChangingRoomIn up to, but not including, CashRegister, and
    // all of them share one 16 by 16 picture.
    for (int32_t kind = StationKindId::ChangingRoomIn; kind < StationKindId::CashRegister; ++kind)
        options.content.emplace_back(Customer::GetIdeaImage(kind).CStr(), idea);
    // Each treatment type gets both a plain and an enhanced image.
    for (int32_t type = 0; type < Customer::kTreatmentTypes; ++type) {
        for (bool enhanced : {false, true})
            options.content.emplace_back(Customer::GetTreatmentImage(type, enhanced).CStr(), idea);
    }
    for (const TestFigure& figure : mFigures) {
        options.content.emplace_back(figure.basePath + ".xml", BodyAnimationXml());
        for (const std::string& suffix : figure.headSuffixes)
            options.content.emplace_back(figure.basePath + suffix + ".xml",
                                         HeadAnimationXml(figure.faces));
    }
    options.content.insert(options.content.end(), given.begin(), given.end());
    if (!mHarness.Start(options))
        return false;
    // The sheets named by the generated XML are written to the user data folder after the harness
    // has started and before the level starts.
    WriteSheet("user:testkind.png", 120, 100);
    WriteSheet("user:testkind_head.png", 30, 20);
    // beforeLevel lets a test change state once the harness runs but before the level exists.
    if (beforeLevel)
        beforeLevel();
    mLevel = mHarness.StartLevel(level, sublevel);
    EXPECT_NE(mLevel, nullptr);
    if (mLevel == nullptr)
        return false;
    // The scene owns the asset map and the level only gets a raw pointer to it, so the scene must
    // outlive the level's use of it.
    mAssets = std::make_unique<TAssetMap>();
    mAssets->AddAsset(CustomerTestDouble::kBasePath);
    for (const TestFigure& figure : mFigures)
        mAssets->AddAsset(figure.basePath.c_str());
    mLevel->SetAssetMap(mAssets.get());
    mLevel->SetCustomerPatienceTimer(1000);
    StationConfigurationTable::Instance().Reset();
    return true;
}

void CustomerScene::AddTestFigure(const std::string& basePath,
                                  const std::vector<std::string>& headSuffixes,
                                  const std::vector<std::string>& faces)
{
    mFigures.push_back(TestFigure{basePath, headSuffixes, faces});
}

CustomerTestDouble& CustomerScene::AddCustomer()
{
    // The reference is taken before ownership moves to the level; the customer stays on the heap,
    // so the reference holds while the level keeps her.
    auto customer = std::make_unique<CustomerTestDouble>(mLevel);
    CustomerTestDouble& added = *customer;
    mLevel->AddCustomer(std::move(customer));
    return added;
}

CustomerTestDouble& CustomerScene::AddSeatedCustomer()
{
    CustomerTestDouble& customer = AddCustomer();
    // The customer is sent to an available waiting chair, and updates run until she holds a
    // station; RunUntil fails the test if that takes too many updates.
    customer.SetTargetStation(mLevel->FindAvailableStation(StationKindId::WaitingChair));
    customer.StartVisit();
    RunUntil([&] { return customer.GetStation() != nullptr; });
    return customer;
}

Testing::StationDouble& CustomerScene::AddStation(StationKind kind, const TVec3& position,
                                                  bool serves)
{
    auto station = std::make_unique<Testing::StationDouble>(kind, serves);
    station->SetPosition(position);
    // The level hands back the station it was given, so the cast recovers the double.
    return *static_cast<Testing::StationDouble*>(mLevel->AddStation(std::move(station)));
}

void CustomerScene::DragTo(Customer& customer, const TVec3& where)
{
    // The press lands middle pixels below the feet point, using the root's y as that offset. The
    // pointer then moves by the world offset truncated to whole pixels: going from (100, 200) to
    // (150, 260) moves it 50 right and 60 down. One update runs after the press and one after the
    // move, and none after the release.
    const int middle = static_cast<int>(customer.GetFigure().GetRoot().GetPosition().y);
    const TPoint feet = SpaHarness::ScreenPoint(customer);
    const TVec3 from = customer.GetPosition();
    mHarness.MouseDown(TPoint{feet.x, feet.y + middle});
    mHarness.RunUpdates(1);
    const TPoint to{feet.x + static_cast<int>(where.x - from.x),
                    feet.y + middle + static_cast<int>(where.y - from.y)};
    mHarness.MouseMove(to);
    mHarness.RunUpdates(1);
    mHarness.MouseUp(to);
}

bool CustomerScene::RunUntil(const std::function<bool()>& done, int maxUpdates)
{
    // done is checked before each update, so a condition that is already met returns true without
    // running any update.
    for (int i = 0; i < maxUpdates; ++i) {
        if (done())
            return true;
        mHarness.RunUpdates(1);
    }
    ADD_FAILURE() << "not done after " << maxUpdates << " updates";
    return false;
}

std::vector<std::string> CustomerScene::TraceSince(size_t count) const
{
    const std::vector<std::string>& trace = mHarness.GetTrace();
    // count is clamped to the trace size, so asking past the end yields an empty list.
    return std::vector<std::string>(
        trace.begin() + static_cast<long>(std::min(count, trace.size())), trace.end());
}

void CustomerScene::ExpectGoldenTrace(const std::vector<std::string>& trace,
                                      const std::string& folder, const std::string& name)
{
    const std::string path =
        std::string(VELMORA_SOURCE_DIR) + "/tests/game/spa/" + folder + "/golden/" + name + ".txt";
    std::ostringstream actual;
    // Every line ends in a newline, the last one included, and the comparison is byte for byte.
    for (const std::string& line : trace)
        actual << line << '\n';
    // With VELMORA_UPDATE_GOLDEN set, the trace replaces the stored file and the test is skipped
    // instead of compared.
    if (std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual.str();
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable golden file stops the test here.
    ASSERT_TRUE(in.good()) << path;
    std::ostringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(actual.str(), stored.str());
}

} // namespace YOLT::Velmora
