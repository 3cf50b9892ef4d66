/*
 * Tests the preset browser component on its own, with hand-made rows and recording callbacks in
 * place of a real editor. The Browser fixture fills five rows that mix factory and user presets,
 * reverb modes and self-oscillation. It calls rowsChanged so the list takes them in, and logs each
 * load and change callback in calls. The tests cover sorting by each column and by header clicks,
 * the context menu, double clicks and buttons, the rename and delete dialogs and their lifetime,
 * and what the list draws. Each test that replaces rows calls rowsChanged afterwards.
 */
#include "editor/presets/PresetBrowser.h"
#include "gui/presets/PresetGuiHelpers.h"

#include <gtest/gtest.h>

using namespace PresetGui;
using Names = std::vector<std::string>;

namespace
{
using Row = PresetBrowser::Row;

// Rows point at files in a fixed folder that need not exist; only the file name reaches the
// callback logs. The braced values go in the order name, file, reverb, self-oscillation, factory
// flag.
Row row (const char* name, bool isFactory, const char* reverb = "Void", bool selfOsc = false)
{
    return {name, juce::File ("/presets").getChildFile (juce::String (name) + ".xml"), reverb, selfOsc,
            isFactory};
}

Names namesOf (const PresetBrowser& browser)
{
    Names names;
    for (const auto& r : browser.rows)
        names.push_back (r.name.toStdString());
    return names;
}

// A browser of the editor's size at scale 1, with a mixed set of rows.
struct Browser : ::testing::Test
{
    PresetBrowser browser;
    std::vector<std::string> calls; // callbacks in the order they ran

    void SetUp() override
    {
        // 1000 × 400 is the size that the header click positions and the pixel areas below assume;
        // at scale 1 each row is 32 pixels high.
        browser.setBounds (0, 0, 1000, 400);
        browser.rows = {row ("Pad 10", false, "Nebula"), row ("pad 2", true, "Void", true),
                        row ("Abyss", true, "Void"), row ("Broken", false, "", true),
                        row ("Celestial", false, "Aurora")};
        // rowsChanged re-sorts the rows by the current column, so the tests see them in name
        // order, not in the order given here.
        browser.rowsChanged();
        browser.onLoadPreset = [this] (const juce::File& f)
        { calls.push_back ("load " + f.getFileName().toStdString()); };
        browser.onPresetsChanged = [this] { calls.push_back ("changed"); };
    }

    // Finds a row's current position by name, since sorting moves rows; it returns -1 when the
    // name is absent, which the browser treats as no row.
    int indexOf (const char* name) const
    {
        for (size_t i = 0; i < browser.rows.size(); ++i)
            if (browser.rows[i].name == name)
                return static_cast<int> (i);
        return -1;
    }
};

// Ties within a group go by name; descending reverses the whole list.
TEST_F (Browser, SortsByEachColumnBothWays)
{
    // Name order ignores case and compares digits as numbers, so "pad 2" comes before "Pad 10". In
    // the other columns, rows tied on the column fall back to name order, so "Abyss" comes before
    // "pad 2" among the Void and factory rows.
    const struct
    {
        int column;
        Names ascending;
    } cases[] = {
        {0, {"Abyss", "Broken", "Celestial", "pad 2", "Pad 10"}},
        {1, {"Broken", "Celestial", "Pad 10", "Abyss", "pad 2"}}, // "", Aurora, Nebula, Void
        {2, {"Broken", "pad 2", "Abyss", "Celestial", "Pad 10"}}, // self-osc first
        {3, {"Abyss", "pad 2", "Broken", "Celestial", "Pad 10"}}, // factory first
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.column);
        browser.sortBy (c.column);
        if (!browser.isSortAscending()) // NAME is sorted already: the first click flips it
            browser.sortBy (c.column);
        EXPECT_EQ (browser.getSortColumn(), c.column);
        EXPECT_EQ (namesOf (browser), c.ascending);
        // A second click on the same column flips to descending, and the list is exactly the
        // ascending one reversed, ties included.
        browser.sortBy (c.column);
        EXPECT_FALSE (browser.isSortAscending());
        EXPECT_EQ (namesOf (browser), Names (c.ascending.rbegin(), c.ascending.rend()));
    }
}

TEST_F (Browser, AHeaderClickSortsAndAClickElsewhereDoesNot)
{
    EXPECT_EQ (namesOf (browser), (Names{"Abyss", "Broken", "Celestial", "pad 2", "Pad 10"}));
    // Builds a left-button press at browser coordinates and hands it straight to mouseDown.
    const auto press = [this] (int x, int y)
    {
        browser.mouseDown (
            juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                              juce::Point<float> (static_cast<float> (x), static_cast<float> (y)),
                              juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                              0.0f, 0.0f, 0.0f, 0.0f, &browser, &browser, juce::Time::getCurrentTime(), {},
                              juce::Time::getCurrentTime(), 1, false));
    };
    press (950, 30); // TYPE
    EXPECT_EQ (browser.getSortColumn(), 3);
    EXPECT_TRUE (browser.isSortAscending());
    EXPECT_EQ (namesOf (browser), (Names{"Abyss", "pad 2", "Broken", "Celestial", "Pad 10"}));
    press (950, 30);
    EXPECT_FALSE (browser.isSortAscending());
    press (950, 50); // below the header: no change
    press (5, 30);   // left of the inset
    EXPECT_EQ (browser.getSortColumn(), 3);
    EXPECT_FALSE (browser.isSortAscending());
    // A newly chosen column starts ascending, even though the previous column was descending.
    press (100, 30);
    EXPECT_EQ (browser.getSortColumn(), 0);
    EXPECT_TRUE (browser.isSortAscending());
}

TEST_F (Browser, TheMenuOffersRenameAndDeleteOnlyForUserPresets)
{
    using Item = std::tuple<std::string, int, bool>; // text, id, enabled
    // Walks the menu's top level and records each item's text, id and enabled state; separators
    // are recorded as "-" with id 0.
    const auto itemsOf = [] (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.emplace_back (item.isSeparator ? "-" : item.text.toStdString(), item.itemID,
                                item.isEnabled);
        }
        return items;
    };
    // A factory row keeps Rename and Delete but disables them and adds a disabled read-only note
    // at the end. A user row enables both and has no note.
    const std::vector<Item> factory = {
        {"Load", PresetBrowser::loadItem, true},
        {"-", 0, true},
        {"Rename", PresetBrowser::renameItem, false},
        {"Delete", PresetBrowser::deleteItem, false},
        {"-", 0, true},
        {"(factory preset \xe2\x80\x94 read only)", PresetBrowser::readOnlyNote, false}};
    const std::vector<Item> user = {{"Load", PresetBrowser::loadItem, true},
                                    {"-", 0, true},
                                    {"Rename\xe2\x80\xa6", PresetBrowser::renameItem, true},
                                    {"Delete", PresetBrowser::deleteItem, true}};
    EXPECT_EQ (itemsOf (browser.contextMenuFor (indexOf ("Abyss"))), factory);
    EXPECT_EQ (itemsOf (browser.contextMenuFor (indexOf ("Broken"))), user);
    // Index 5, one past the last of five rows, and -1 both give an empty menu.
    EXPECT_EQ (browser.contextMenuFor (5).getNumItems(), 0);
    EXPECT_EQ (browser.contextMenuFor (-1).getNumItems(), 0);
}

// A menu answers for the preset it was opened on; rebuilt rows make it void.
TEST_F (Browser, AMenuChoiceActsOnTheRowItWasOpenedFor)
{
    // A copy of the row, as the menu holds it from the moment it opened.
    const auto abyss = browser.rows[static_cast<size_t> (indexOf ("Abyss"))];
    // Only the load reaches a callback: rename and delete on a factory row call nothing and open
    // no box.
    browser.contextMenuItemChosen (indexOf ("Abyss"), abyss, PresetBrowser::loadItem);
    browser.contextMenuItemChosen (indexOf ("Abyss"), abyss, PresetBrowser::renameItem); // factory: nothing
    browser.contextMenuItemChosen (indexOf ("Abyss"), abyss, PresetBrowser::deleteItem);
    EXPECT_EQ (calls, (Names{"load Abyss.xml"}));
    EXPECT_TRUE (openAlerts().empty());

    browser.sortBy (0); // now descending: the index points at another preset
    // Index 0 now holds another row than the copy, so the choice is dropped. Index 7 is out of
    // range, and after the rows are cleared index 0 no longer exists; none of the three adds a
    // call.
    browser.contextMenuItemChosen (0, abyss, PresetBrowser::loadItem);
    browser.contextMenuItemChosen (7, abyss, PresetBrowser::loadItem);
    browser.rows.clear();
    browser.rowsChanged();
    browser.contextMenuItemChosen (0, abyss, PresetBrowser::loadItem);
    EXPECT_EQ (calls.size(), 1u);
}

TEST_F (Browser, DoubleClickLoadsAndButtonsCallTheirCallbacks)
{
    // The event carries a click count of 2, as a double click does.
    const auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {},
                                         juce::ModifierKeys::leftButtonModifier,
                                         juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                         &browser, &browser, juce::Time(), {}, juce::Time(), 2, false);
    browser.listBoxItemDoubleClicked (indexOf ("Celestial"), event);
    // Indices outside the rows are ignored, so Celestial is the only load.
    browser.listBoxItemDoubleClicked (5, event);
    browser.listBoxItemDoubleClicked (-1, event);
    EXPECT_EQ (calls, (Names{"load Celestial.xml"}));

    std::vector<juce::TextButton*> buttons;
    for (auto* child : browser.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);
    // The browser has four text buttons as children: Init, Save As, Folder and Close, in the order
    // the log below shows.
    ASSERT_EQ (buttons.size(), 4u);
    for (auto* button : buttons) // no callbacks set: nothing happens
        button->onClick();
    browser.onClose = [this] { calls.push_back ("close"); };
    browser.onInit = [this] { calls.push_back ("init"); };
    browser.onSaveAs = [this] { calls.push_back ("save as"); };
    browser.onOpenFolder = [this] { calls.push_back ("folder"); };
    calls.clear();
    for (auto* button : buttons)
        calls.push_back (button->getButtonText().toStdString()), button->onClick();
    EXPECT_EQ (calls, (Names{"Init", "init", "Save As", "save as", "Folder", "folder", "Close", "close"}));
}

TEST_F (Browser, RenameAsksForTheNameAndReportsAFailure)
{
    std::vector<std::pair<std::string, std::string>> renames;
    bool succeed = true;
    // The handler logs each call and returns succeed, so the test can switch the outcome between
    // steps.
    browser.onRenamePreset = [&] (const juce::File& f, const juce::String& name)
    {
        renames.emplace_back (f.getFileName().toStdString(), name.toStdString());
        return succeed;
    };

    browser.promptRename (indexOf ("Abyss")); // factory: no dialog
    EXPECT_TRUE (openAlerts().empty());

    browser.promptRename (indexOf ("Broken"));
    auto* prompt = theAlert();
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->getName(), "Rename preset");
    EXPECT_EQ (messageOf (*prompt), "Enter a new name for \"Broken\":");
    EXPECT_EQ (prompt->getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (buttonsOf (*prompt), (Names{"Rename", "Cancel"}));
    // The text field named "name" starts with the preset's current name.
    EXPECT_EQ (prompt->getTextEditorContents ("name"), "Broken");
    prompt->getTextEditor ("name")->setText ("Fixed");
    press (prompt, "Rename");
    EXPECT_EQ (renames, (decltype (renames){{"Broken.xml", "Fixed"}}));
    // A successful rename calls onPresetsChanged once, so the owner can rebuild the rows.
    EXPECT_EQ (calls, (Names{"changed"}));
    EXPECT_TRUE (openAlerts().empty());

    // Cancel, the same name and blank names do nothing at all.
    browser.promptRename (indexOf ("Broken"));
    theAlert()->getTextEditor ("name")->setText ("Other");
    press (theAlert(), "Cancel");
    // Answering with the old name, or with a name that is blank after trimming, calls no handler;
    // renames stays at one entry.
    browser.renameAnswered (browser.rows[0].file, "Broken", "Broken");
    browser.renameAnswered (browser.rows[0].file, "Broken", "   ");
    EXPECT_EQ (renames.size(), 1u);
    EXPECT_TRUE (openAlerts().empty());

    succeed = false; // the prompt's answer opens the failure box
    browser.promptRename (indexOf ("Broken"));
    theAlert()->getTextEditor ("name")->setText ("Pad 10");
    press (theAlert(), "Rename");
    auto* failed = theAlert();
    ASSERT_NE (failed, nullptr);
    EXPECT_EQ (failed->getName(), "Rename failed");
    // The failure message quotes the name that was typed.
    EXPECT_EQ (messageOf (*failed), "A preset called \"Pad 10\" already exists.");
    EXPECT_EQ (failed->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (buttonsOf (*failed), (Names{"OK"}));
    press (failed, "OK");
    EXPECT_EQ (calls, (Names{"changed"})); // a failure rebuilds nothing
    // The handler did run with the typed name; its false result alone opened the box.
    EXPECT_EQ (renames.back().second, "Pad 10");

    browser.onRenamePreset = nullptr; // a missing callback fails the same way
    browser.renameAnswered (browser.rows[0].file, "Broken", "New");
    ASSERT_NE (theAlert(), nullptr);
    EXPECT_EQ (theAlert()->getName(), "Rename failed");
    press (theAlert(), "OK");
}

TEST_F (Browser, DeleteAsksFirst)
{
    Names deleted;
    browser.onDeletePreset = [&] (const juce::File& f)
    {
        deleted.push_back (f.getFileName().toStdString());
        return true;
    };
    browser.confirmDelete (indexOf ("pad 2")); // factory: no dialog
    EXPECT_TRUE (openAlerts().empty());

    browser.confirmDelete (indexOf ("Pad 10"));
    auto* question = theAlert();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getName(), "Delete preset");
    EXPECT_EQ (messageOf (*question), "Delete \"Pad 10\"? This cannot be undone.");
    EXPECT_EQ (question->getAlertType(), juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (buttonsOf (*question), (Names{"Delete", "Cancel"}));
    press (question, "Cancel");
    EXPECT_TRUE (deleted.empty());

    // Confirming passes the row's file to the handler, and a deletion that succeeds then calls
    // onPresetsChanged.
    browser.confirmDelete (indexOf ("Pad 10"));
    press (theAlert(), "Delete");
    EXPECT_EQ (deleted, (Names{"Pad 10.xml"}));
    EXPECT_EQ (calls, (Names{"changed"}));

    // A deletion that the handler refuses neither calls onPresetsChanged nor opens any box.
    browser.onDeletePreset = [] (const juce::File&) { return false; };
    browser.deleteConfirmed (browser.rows[0].file);
    EXPECT_EQ (calls.size(), 1u); // nothing rebuilt, nothing shown
    EXPECT_TRUE (openAlerts().empty());
}

// The dialogs belong to the browser: when it goes they go, and an answer
// still on its way does nothing.
TEST (BrowserLifetime, DialogsCloseWithTheBrowserAndTheirAnswersAreDropped)
{
    int callbacks = 0;
    // Each pass builds a fresh browser with one user row and opens a different dialog: the rename
    // prompt, the delete question, then the rename failure box.
    for (int dialog = 0; dialog < 3; ++dialog)
    {
        SCOPED_TRACE (dialog);
        auto browser = std::make_unique<PresetBrowser>();
        browser->setBounds (0, 0, 800, 400);
        browser->rows = {row ("Mine", false)};
        browser->rowsChanged();
        browser->onRenamePreset = [&] (const juce::File&, const juce::String&) { return ++callbacks, false; };
        browser->onDeletePreset = [&] (const juce::File&) { return ++callbacks, true; };
        browser->onPresetsChanged = [&] { ++callbacks; };
        if (dialog == 0)
            browser->promptRename (0);
        else if (dialog == 1)
            browser->confirmDelete (0);
        else
            browser->renameAnswered (browser->rows[0].file, "Mine", "Taken");
        // Counting restarts here because opening the failure box has already called the rename
        // handler once.
        callbacks = 0;
        juce::Component::SafePointer<juce::AlertWindow> alert (theAlert());
        ASSERT_NE (alert, nullptr);
        // exitModalState only queues the answer. Deleting the browser before messages are pumped
        // must delete the alert and drop the answer, so that no handler runs.
        alert->exitModalState (1); // answered, but the answer has not arrived yet
        browser.reset();
        EXPECT_EQ (alert, nullptr);
        pumpMessages (30);
        EXPECT_EQ (callbacks, 0);
        EXPECT_TRUE (openAlerts().empty());
    }
}

// Returns the whole Colour, alpha included, so equality checks on it compare alpha too.
juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

// Blending rounds in integers: a channel may be one step off the exact value.
::testing::AssertionResult closeTo (juce::Colour actual, juce::Colour expected)
{
    // Red, green and blue may each differ by at most 1, and alpha is ignored: 0xe8 against 0xe9
    // passes, 0xe8 against 0xea fails.
    const auto off = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) > 1; };
    if (off (actual.getRed(), expected.getRed()) || off (actual.getGreen(), expected.getGreen()) ||
        off (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionFailure()
               << actual.toDisplayString (false) << " is not " << expected.toDisplayString (false);
    return ::testing::AssertionSuccess();
}

TEST_F (Browser, TheCurrentPresetIsMarkedAndAnEmptyListSaysSo)
{
    browser.currentPresetName = "Celestial";
    browser.getListBox().selectRow (indexOf ("Broken"));
    const auto image = browser.createComponentSnapshot (browser.getLocalBounds());
    const auto list = browser.getListBox().getBounds();
    // A row's centre is the list's top plus its index times the 32-pixel row height plus half a
    // row; index 2 lands 80 pixels below the list's top.
    const auto rowY = [&] (const char* name) { return list.getY() + indexOf (name) * 32 + 16; };
    const juce::Colour cream (0xffe8d9b8), ink (0xff1a1b1f);
    // The current row's first column is drawn in ink as a marker bar; other rows show cream there.
    EXPECT_EQ (pixelAt (image, list.getX() + 1, rowY ("Celestial")), ink); // the bar
    EXPECT_EQ (pixelAt (image, list.getX() + 1, rowY ("Abyss")), cream);
    // Row backgrounds: the current one shaded 0x14, the selected one 0x20.
    const auto shade = [&] (int alpha)
    { return cream.overlaidWith (ink.withAlpha (static_cast<juce::uint8> (alpha))); };
    const auto between = list.getX() + 600; // inside NAME, right of any name
    // The expected shades are ink at alpha 0x14 and at 0x20 laid over cream, each compared within
    // one step per channel.
    EXPECT_TRUE (closeTo (pixelAt (image, between, rowY ("Celestial")), shade (0x14)));
    EXPECT_TRUE (closeTo (pixelAt (image, between, rowY ("Broken")), shade (0x20)));
    EXPECT_EQ (pixelAt (image, between, rowY ("Abyss")), cream);

    // Counts the pixels that differ from cream in any channel, alpha included.
    const auto countNotCream = [&] (const juce::Image& picture, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += picture.getPixelAt (x, y) != cream ? 1 : 0;
        return count;
    };
    // The areas sit 16 pixels in from each side of the 1000-wide browser. The message lies below
    // the header, and the header strip itself lies higher up.
    const juce::Rectangle<int> messageArea (16, 45, 968, 80);
    browser.rows.clear();
    browser.rowsChanged();
    const auto empty = browser.createComponentSnapshot (browser.getLocalBounds());
    EXPECT_GT (countNotCream (empty, messageArea), 200);       // the message
    EXPECT_GT (countNotCream (empty, {16, 24, 968, 20}), 100); // the header is still drawn
}
} // namespace
