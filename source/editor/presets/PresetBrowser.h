#pragma once

#include "editor/presets/DialogSlot.h"
#include "editor/presets/PresetBrowserGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The panel that lists every preset in a four-column table (NAME, REVERB,
// SELF-OSC, TYPE), sortable by a click on a column label, with the preset
// actions: load (double click or menu), rename and delete (user presets),
// Init, Save As, open the folder and close. It reads and writes no files:
// its owner fills in the rows and the callbacks that do the work, and an
// empty callback means the action does nothing.
//
// Dialogs and menus are asynchronous. They remember the preset they were
// opened for, belong to the browser and close with it; an answer that comes
// after the browser is gone, or after the rows changed under a menu, does
// nothing.
class PresetBrowser : public juce::Component, public juce::ListBoxModel
{
public:
    struct Row
    {
        juce::String name; // file name without extension
        juce::File file;
        juce::String reverb; // reverb mode named by the file, or empty
        bool selfOsc = false;
        bool isFactory = false;
    };

    PresetBrowser();
    ~PresetBrowser() override;

    std::function<void (const juce::File&)> onLoadPreset;
    std::function<void()> onClose;
    std::function<void()> onInit;
    std::function<void()> onSaveAs;
    std::function<void()> onOpenFolder;
    // The file and the new name as typed; true when the preset was renamed.
    std::function<bool (const juce::File&, const juce::String&)> onRenamePreset;
    // True when the file was deleted.
    std::function<bool (const juce::File&)> onDeletePreset;
    std::function<void()> onPresetsChanged;

    // Set by the owner, followed by `rowsChanged` (or a repaint for the name).
    std::vector<Row> rows;
    juce::String currentPresetName; // rows of this name are highlighted
    float scale = 1.0f;             // the editor's zoom; every length follows it

    // Sorts the rows and shows them.
    void rowsChanged();

    juce::ListBox& getListBox() { return listBox; }
    int getSortColumn() const { return sortColumn; }
    bool isSortAscending() const { return sortAscending; }

    // Geometry for the current size and scale.
    PresetBrowserGeometry geometry() const;
    juce::Rectangle<int> tableInsetArea() const { return geometry().inset; }
    std::array<PresetBrowserGeometry::Column, 4> computeColumns() const { return geometry().columns; }

    // Sorts `rows` by the sort column: natural, case-insensitive names; the
    // other columns group first and order by name within a group. Descending
    // reverses the whole ascending order.
    void applySort();

    // A click on a column label: the sorted column flips its direction,
    // another column becomes the sorted one, ascending.
    void sortBy (int column);

    // The row's pop-up menu, and what its items do once chosen (the row as it
    // was when the menu opened; nothing if the rows changed since).
    void showContextMenuFor (int row);
    juce::PopupMenu contextMenuFor (int row) const;
    void contextMenuItemChosen (int row, const Row& shownFor, int itemId);

    // The rename prompt (user presets only) and what happens with its answer.
    void promptRename (int row);
    void renameAnswered (const juce::File& file, const juce::String& oldName, const juce::String& typed);

    // The delete question (user presets only) and what happens on "Delete".
    void confirmDelete (int row);
    void deleteConfirmed (const juce::File& file);

    //==========================================================================
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override; // the empty list's message
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height,
                           bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

    enum MenuItem
    {
        loadItem = 1,
        renameItem,
        deleteItem,
        readOnlyNote // never enabled
    };

private:
    bool isValidRow (int row) const { return row >= 0 && row < static_cast<int> (rows.size()); }
    void showRenameFailed (const juce::String& typed);
    static void styleGhostButton (juce::TextButton&);
    void paintHeader (juce::Graphics&, const PresetBrowserGeometry&);

    juce::ListBox listBox;
    juce::TextButton closeButton{"Close"}, initButton{"Init"}, saveAsButton{"Save As"},
        folderButton{"Folder"};
    int sortColumn = 0;
    bool sortAscending = true;
    DialogSlot dialog; // after everything its answers reach, so it closes first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
