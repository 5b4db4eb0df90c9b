/*
 * Tests SizeAgreement::problems on small item configurations built in memory and on every .cfg
 * file in the shipped items folder. fill gives one body a circle shape and any number of drawn
 * circle parts tied to that body, so each case varies only the radii. A single mismatch is also
 * checked for the exact wording of its report.
 */
#include "world/SizeAgreement.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

namespace {

using KWEP::SizeAgreement;

// A body with a circle shape of one radius and drawn circles of others.
void fill(CFG::Info& info, const std::string& shapeRadius, const std::vector<std::string>& partRadii)
{
    // The shape and every part refer to the body HEAD, so each drawn circle is compared with this
    // one shape.
    info.add("SHAPE_LIST", "BALL");
    info.add("BALL_BODY_REF", "HEAD");
    info.add("BALL_TYPE", "CIRCLE");
    info.add("BALL_RADIUS", shapeRadius);
    std::string pairs;
    for (std::size_t i = 0; i < partRadii.size(); ++i) {
        const std::string part = "P" + std::to_string(i);
        info.add(part + "_PART_TYPE", "LINE_CIRCLE");
        info.add(part + "_PART_RADIUS", partRadii[i]);
        // The pairs are separated by spaces and leave a trailing space after the last one.
        pairs += part + ":HEAD ";
    }
    info.add("PART_BODY_LIST", pairs);
}

TEST(SizeAgreement, NamesBodiesDrawnAtAnotherSize)
{
    struct Case {
        const char* shape;
        std::vector<std::string> parts;
        std::size_t problems;
    };
    // A gap of 0.9 (20 against 20.9) or 0.5 (2 against 2.5) passes, and a gap of 1.2 or 3 fails.
    // With no drawn circle, two drawn circles or an empty shape radius, nothing is reported.
    const Case cases[] = {
        {"13", {"13"}, 0},      {"13", {"10"}, 1}, {"20", {"20.9"}, 0},
        {"20", {"21.2"}, 1},    {"2", {"2.5"}, 0}, {"13", {}, 0}, // nothing drawn to compare
        {"13", {"10", "4"}, 0}, // two drawn circles: which one is the body is not said
        {"", {"10"}, 0},        // a missing radius is named as missing, not here
    };
    for (const Case& c : cases) {
        CFG::Info info(nullptr);
        fill(info, c.shape, c.parts);
        EXPECT_EQ(SizeAgreement::problems(info).size(), c.problems) << c.shape << " against " << c.parts.size();
    }
    CFG::Info info(nullptr);
    fill(info, "13", {"10"});
    const std::vector<CFG::DataKeys::Problem> found = SizeAgreement::problems(info);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].what, "the keys BALL_RADIUS (13) and P0_PART_RADIUS (10) disagree");
    EXPECT_EQ(found[0].why, "the body HEAD collides at one size and is drawn at the other");
}

TEST(SizeAgreement, ShippedItemsAgree)
{
    const std::string folder = std::string(FRELMORY_SOURCE_DIR) + "/data/Config/Items/";
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    int read = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Skips ".", "..", files with other endings, and a file named only ".cfg", which has fewer
        // than five characters.
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".cfg") != 0)
            continue;
        const CFG::Info info(folder + name, nullptr);
        EXPECT_TRUE(SizeAgreement::problems(info).empty()) << name;
        ++read;
    }
    closedir(dir);
    // Requiring more than five files makes an empty or wrong folder fail instead of passing with
    // no checks.
    EXPECT_GT(read, 5);
}

} // namespace
