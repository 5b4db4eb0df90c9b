/*
 * Checks how a MenuTextPage turns a text file into menu items. The second item is an ItemTextPage
 * holding the file's text wrapped to the given width and shown one window of the given height at a
 * time. When the text needs more than one window, the items at indexes 2 and 3 turn that window up
 * and down. Each test writes its file through TextFixture into the test's temporary directory,
 * builds the page, presses keys on its items and reads back the shown text, labels, focus and the
 * events a Recorder has seen. Later cases cover files that give no text, sizes out of range and
 * pages of uneven length.
 */
#include <gtest/gtest.h>

#include "TempPath.h"

#include <climits>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "menu/ItemTextPage.h"
#include "menu/MenuPage.h"
#include "menu/MenuTextPage.h"
#include "MenuTestSupport.h"

using Menu::ItemTextPage;
using Menu::MenuItem;
using Menu::MenuPage;
using Menu::MenuTextPage;
using MenuTest::Recorder;

namespace {

// A text file in the test's temporary directory, removed with the object.
struct TextFixture {
    // Writes the content at construction and keeps the path, so the destructor deletes the same
    // file.
    TextFixture(const std::string& name, const std::string& content) : path(TestSupport::tempPath("menu_" + name))
    {
        // Binary mode writes the content byte for byte, so a "\r\n" in a case reaches the reader
        // as given rather than translated.
        std::ofstream(path, std::ios::binary) << content;
    }
    // The symbolic link in the unreadable-file test is not a TextFixture, so that test removes it
    // by hand.
    ~TextFixture() { std::remove(path.c_str()); }
    std::string path;
};

// Ten paragraphs of one line each: ten lines of text.
std::string tenLines()
{
    std::string text;
    // Each paragraph ends in a blank line, yet the page counts one line per paragraph: the tests
    // expect ten lines, L0 to L9.
    for (int i = 0; i < 10; ++i)
        text += "L" + std::to_string(i) + "\n\n";
    return text;
}

// dynamic_cast gives nullptr when the second item is of another kind, which the first test asserts
// against.
ItemTextPage* textBlock(const MenuPage& page) { return dynamic_cast<ItemTextPage*>(page.itemList()[1]); }

} // namespace

TEST(MenuTextPage, LongTextTurnsAPagePerReturnAndStopsAtBothEnds)
{
    TextFixture file("ten.txt", tenLines());
    // The four label statics are saved, replaced for the construction only and restored at once.
    // The labels checked below still read FIRST, UP, DOWN and LAST after the restore, so the page
    // keeps the texts it saw when it was built.
    const std::string up = MenuTextPage::s_scrollUpText;
    const std::string down = MenuTextPage::s_scrollDownText;
    const std::string first = MenuTextPage::s_firstPageText;
    const std::string last = MenuTextPage::s_lastPageText;
    MenuTextPage::s_scrollUpText = "UP";
    MenuTextPage::s_scrollDownText = "DOWN";
    MenuTextPage::s_firstPageText = "FIRST";
    MenuTextPage::s_lastPageText = "LAST";
    MenuTextPage page("HELP", file.path, 20, 4, 1);
    MenuTextPage::s_scrollUpText = up;
    MenuTextPage::s_scrollDownText = down;
    MenuTextPage::s_firstPageText = first;
    MenuTextPage::s_lastPageText = last;

    const MenuPage::ItemList& items = page.itemList();
    ASSERT_EQ(items.size(), 4u);
    ItemTextPage* text = textBlock(page);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getNumLines(), 10);
    EXPECT_EQ(text->getNumPages(), 3);
    EXPECT_EQ(text->getString(), "L0\nL1\nL2\nL3\n");

    // Each RETURN shows the window that follows; the last page keeps its
    // lines, and a press beyond either end changes nothing and says nothing.
    // A line that can turn no further reads its end label.
    EXPECT_EQ(items[2]->getString(), "FIRST");
    // The window starts at the top, so the up line shows its end label while the down line still
    // reads DOWN.
    EXPECT_EQ(items[3]->getString(), "DOWN");
    Recorder recorder;
    struct Step {
        int line; // 2 UP, 3 DOWN
        const char* shown;
        std::size_t events;
        const char* upLabel;
        const char* downLabel;
    } steps[] = {
        {2, "L0\nL1\nL2\nL3\n", 0, "FIRST", "DOWN"},
        {3, "L4\nL5\nL6\nL7\n", 1, "UP", "DOWN"},
        {3, "L8\nL9\n", 2, "UP", "LAST"},
        {3, "L8\nL9\n", 2, "UP", "LAST"},
        {2, "L4\nL5\nL6\nL7\n", 3, "UP", "DOWN"},
        {2, "L0\nL1\nL2\nL3\n", 4, "FIRST", "DOWN"},
        {2, "L0\nL1\nL2\nL3\n", 4, "FIRST", "DOWN"},
    };
    for (const Step& step : steps) {
        // RETURN on a scroll line returns that same line, so focus stays on it between presses.
        EXPECT_EQ(items[step.line]->keypress(MenuItem::KEY_RETURN), items[step.line]);
        EXPECT_EQ(text->getString(), step.shown);
        // The count rises by one only for a press that moves the window; the repeated presses at
        // either end leave it where it was.
        EXPECT_EQ(recorder.events.size(), step.events);
        EXPECT_EQ(items[2]->getString(), step.upLabel);
        EXPECT_EQ(items[3]->getString(), step.downLabel);
    }
    // A window left between page starts goes up to its own page's first line.
    text->setCurLineNum(6);
    items[2]->keypress(MenuItem::KEY_RETURN);
    EXPECT_EQ(text->getCurLineNum(), 4);
}

TEST(MenuTextPage, OpensOnScrollDownAndAlwaysWraps)
{
    TextFixture file("ten.txt", tenLines());
    // main is opened with a false wrap flag; the test expects the help page to wrap all the same.
    const bool noWrap = false;
    MenuPage main("MAIN", 0);
    MenuTextPage help("HELP", file.path, 20, 4, 1);
    MenuItem* opener = main.addItemGotoPage("HELP", &help);
    main.open(nullptr, &noWrap);

    // Entering the help page through its goto item puts focus on the scroll-down line at index 3.
    MenuItem* current = opener->keypress(MenuItem::KEY_RETURN);
    EXPECT_EQ(current, help.itemList()[3]);
    MenuItem* back = help.itemList().back();
    // DOWN from the last item comes round to the scroll-up line, and UP from there comes back
    // round to the last item.
    EXPECT_EQ(back->keypress(MenuItem::KEY_DOWN), help.itemList()[2]);
    EXPECT_EQ(help.itemList()[2]->keypress(MenuItem::KEY_UP), back);
    // RETURN on the last item leaves the help page and gives back the opener as the focused item.
    EXPECT_EQ(back->keypress(MenuItem::KEY_RETURN), opener);
}

TEST(MenuTextPage, ShortTextWrapsWithoutScrollLinesAndOpensOnBack)
{
    // The "\r\n" breaks no paragraph: at width 7 the words join into "aaa bbb" (seven characters)
    // and "ccc". These two lines fit a height of 4, so no scroll lines are made.
    TextFixture file("short.txt", "aaa\r\nbbb ccc");
    MenuPage main("MAIN", 0);
    MenuTextPage help("HELP", file.path, 7, 4, 1);
    MenuItem* opener = main.addItemGotoPage("HELP", &help);
    main.open(nullptr);

    ASSERT_EQ(help.itemList().size(), 2u);
    // The text block is not selectable, so on entry focus lands on the last item.
    EXPECT_EQ(textBlock(help)->getType(), MenuItem::KIND_TEXT_PAGE);
    EXPECT_FALSE(textBlock(help)->selectable());
    EXPECT_EQ(textBlock(help)->getText(), "aaa bbb\nccc\n");
    MenuItem* current = opener->keypress(MenuItem::KEY_RETURN);
    EXPECT_EQ(current, help.itemList().back());
}

TEST(ItemTextPage, MissingBlankAndUnterminatedFilesGiveWholeLines)
{
    // A file of only whitespace yields one empty line. "one two" yields the same single
    // newline-ended line whether or not the file ends in a newline.
    TextFixture blank("blank.txt", "  \n\n \t\n");
    TextFixture withEnd("end.txt", "one two\n");
    TextFixture withoutEnd("noend.txt", "one two");
    struct Case {
        std::string path;
        std::string text;
    } cases[] = {
        {blank.path, "\n"},
        {withEnd.path, "one two\n"},
        {withoutEnd.path, "one two\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MenuTextPage page("T", c.path, 8, 3, 0);
        ASSERT_EQ(page.itemList().size(), 2u); // no scroll lines
        EXPECT_EQ(textBlock(page)->getText(), c.text);
        EXPECT_EQ(textBlock(page)->getNumLines(), 1);
        EXPECT_EQ(textBlock(page)->getString(), c.text);
    }
}

// A file that gives no text leaves a notice on the page that says what is
// wrong and names the file, in lines no wider than the page (a line running
// past it would run under whatever lies beside the page), and why the file
// gave nothing, for the caller to report.
TEST(ItemTextPage, AFileThatGivesNoTextIsNamedInLinesThatFitThePage)
{
    TextFixture empty("empty.txt", "");
    const std::string loop = TestSupport::tempPath("menu_loop.txt");
    std::remove(loop.c_str());
    // A symbolic link to itself cannot be opened and reports too many levels of links. Any link
    // left by an earlier run is removed just above, so that creating it succeeds.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const std::string missing = TestSupport::tempPath("menu_no_such_file.txt");
    const std::string base = missing.substr(missing.rfind('/') + 1);
    // A name too wide for the page is shown by its last 25 characters, the width most cases use.
    const auto tail = [](const std::string& path) { return path.substr(path.size() - 25); };
    const struct {
        std::string path;
        int wide;
        std::string text;
        std::string why;
    } cases[] = {
        {missing, 25, "MISSING TEXT FILE\n" + tail(base) + "\n", "\"" + missing + "\" is missing"},
        {"data/Text/NO_HELP.txt", 25, "MISSING TEXT FILE\ndata/Text/NO_HELP.txt\n", "is missing"},
        {empty.path, 25, "EMPTY TEXT FILE\n" + tail(empty.path) + "\n", "\"" + empty.path + "\" is empty"},
        {loop, 25, "UNREADABLE TEXT FILE\n" + tail(loop) + "\n",
         "cannot be read (Too many levels of symbolic links)"},
        {"/", 25, "UNREADABLE TEXT FILE\n/\n", "\"/\" is not a regular file"},
        {"", 25, "MISSING TEXT FILE\n", ""},
        {missing, 8, "MISSING\nTEXT\nFILE\n" + base.substr(base.size() - 8) + "\n", "is missing"},
    };
    // A short relative path such as data/Text/NO_HELP.txt fits whole. "/" opens but is no regular
    // file, so it counts as unreadable. An empty path gives the heading alone. At width 8 the
    // heading breaks at its spaces into three lines, and the name keeps only its last 8
    // characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " in " + std::to_string(c.wide));
        MenuTextPage page("T", c.path, c.wide, 3, 0);
        EXPECT_EQ(textBlock(page)->getText(), c.text);
        // whyUnread carries the reason for the caller. It quotes the full path even where the page
        // shows only the path's tail.
        EXPECT_NE(textBlock(page)->whyUnread().find(c.why), std::string::npos) << textBlock(page)->whyUnread();
    }
    TextFixture words("words.txt", "ab cd\n");
    // A readable file adds no notice: the page keeps two items and whyUnread stays empty.
    EXPECT_EQ(MenuTextPage("T", words.path, 25, 3, 0).itemList().size(), 2u);
    EXPECT_EQ(textBlock(MenuTextPage("T", words.path, 25, 3, 0))->whyUnread(), "");
    std::remove(loop.c_str());
}

// A missing configuration key reads as the smallest int.
TEST(ItemTextPage, NonPositiveSizesAreTakenAsOne)
{
    TextFixture file("words.txt", "ab cd\n");
    MenuPage page("T", 0);
    // Width 0 and height INT_MIN both become 1, so each page is one line of one character. Pages
    // then equal lines, and the first window shows only "a".
    auto* text = new ItemTextPage(&page, file.path, 0, INT_MIN);
    page.addItem(text);
    EXPECT_EQ(text->getCharsWide(), 1);
    EXPECT_EQ(text->getCharsHigh(), 1);
    EXPECT_EQ(text->getNumPages(), text->getNumLines());
    EXPECT_EQ(text->getString(), "a\n");
    // setPageSize applies the same rule after construction and raises a non-positive height back
    // to 1.
    text->setPageSize(-3, 0);
    EXPECT_EQ(text->getCharsHigh(), 1);
}

TEST(MenuTextPage, ScrollLineAnnouncesAMovedWindowAtOnce)
{
    TextFixture file("ten.txt", tenLines());
    MenuTextPage page("HELP", file.path, 20, 4, 1);
    MenuItem* up = page.itemList()[2];
    MenuItem* down = page.itemList()[3];
    Recorder recorder;
    struct Case {
        MenuItem* line;
        std::vector<int> atOnce;
    } cases[] = {
        {up, {}}, // already at the top
        {down, {30}},
        {up, {30}},
    };
    // Up at the top moves nothing and sends nothing. Each real move delivers one event of value 30
    // during the keypress, and nothing is left queued.
    for (const Case& c : cases) {
        const MenuTest::Timing timing =
            MenuTest::timeInsideDelivery(recorder, [&] { c.line->keypress(MenuItem::KEY_RETURN); });
        EXPECT_EQ(timing.atOnce, c.atOnce);
        EXPECT_TRUE(timing.queued.empty());
    }
}

TEST(ItemTextPage, WindowAsHighAsTheLargestIntShowsTheWholeTextOnOnePage)
{
    TextFixture file("ten.txt", tenLines());
    // A height of INT_MAX gives one page holding all ten lines, so no scroll lines are added and
    // the window shows the whole text.
    MenuTextPage page("HELP", file.path, 20, INT_MAX, 1);
    ASSERT_EQ(page.itemList().size(), 2u); // no scroll lines
    EXPECT_EQ(textBlock(page)->getNumPages(), 1);
    EXPECT_EQ(textBlock(page)->getString(), textBlock(page)->getText());
}

// Pages hold whole sentences, so they differ in length; the scroll lines turn
// them whole, and the page can open on the part that begins with given words.
TEST(MenuTextPage, UnevenPagesTurnWholeAndOpenOnAPart)
{
    TextFixture file("parts.txt", "Aa bb cc. Dd ee ff gg. Hh.\n\n<NP> Part two: ii jj.\n");
    MenuTextPage page("HELP", file.path, 10, 2, 1);
    ItemTextPage* text = textBlock(page);
    MenuItem* up = page.itemList()[2];
    MenuItem* down = page.itemList()[3];
    EXPECT_EQ(text->getNumPages(), 3);
    EXPECT_EQ(text->getString(), "Aa bb cc.\n");
    down->keypress(MenuItem::KEY_RETURN);
    EXPECT_EQ(text->getString(), "Dd  ee  ff\ngg. Hh.\n");

    EXPECT_FALSE(text->showPageBeginning("Part three"));
    EXPECT_EQ(text->getCurLineNum(), 1);
    // The words are matched as the page shows them, with the justified double space.
    EXPECT_TRUE(text->showPageBeginning("Part  two:"));
    EXPECT_EQ(text->getString(), "Part  two:\nii jj.\n");
    down->keypress(MenuItem::KEY_RETURN); // the last page stays
    EXPECT_EQ(text->getCurLineNum(), 3);
    up->keypress(MenuItem::KEY_RETURN);
    EXPECT_EQ(text->getCurLineNum(), 1);
}
