/*
 * Wires up the preset browser. A list box draws and reports clicks on its rows with this object as
 * its model, and four buttons forward to the owner's callbacks. Clicks on the header sort the
 * rows, and each row has a context menu that leads to rename and delete dialogs. Anything that
 * touches files goes through the owner's callbacks, and `onPresetsChanged` is called only after
 * one of them reports success. Menus and dialogs capture a SafePointer and the chosen row's file,
 * so late answers are checked against the browser and the current rows before they act.
 */
#include "editor/presets/PresetBrowser.h"

#include "platform/Palette.h"

PresetBrowser::PresetBrowser()
{
    listBox.setModel (this);
    listBox.setMultipleSelectionEnabled (false);
    listBox.setRowHeight (32);
    listBox.setColour (juce::ListBox::backgroundColourId, Palette::cream);
    listBox.setColour (juce::ListBox::outlineColourId, Palette::transparent);
    listBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, Palette::ink.withAlpha (0.3f));
    if (auto* viewport = listBox.getViewport())
    {
        viewport->setScrollBarsShown (true, false);
        // One scroll-bar step moves the list exactly one row vertically.
        viewport->setSingleStepSizes (20, listBox.getRowHeight());
    }
    addAndMakeVisible (listBox);

    for (auto* button : {&initButton, &saveAsButton, &folderButton})
        styleGhostButton (*button);
    Palette::setButtonColours (
        closeButton, {Palette::ink, Palette::ink, Palette::cream, Palette::cream, Palette::transparent});

    // An unset callback makes its button do nothing instead of throwing `std::bad_function_call`.
    const auto call = [] (const std::function<void()>& action)
    {
        if (action)
            action();
    };
    initButton.onClick = [this, call] { call (onInit); };
    saveAsButton.onClick = [this, call] { call (onSaveAs); };
    folderButton.onClick = [this, call] { call (onOpenFolder); };
    closeButton.onClick = [this, call] { call (onClose); };
    for (auto* button : {&initButton, &saveAsButton, &folderButton, &closeButton})
        addAndMakeVisible (*button);
}

PresetBrowser::~PresetBrowser()
{
    // The open dialog is dropped without an answer before members are torn down, and the list box
    // is detached so it no longer calls back into this model.
    dialog.close();
    listBox.setModel (nullptr);
}

// Outline-only: the look and feel draws a button's border in its combo-box
// outline colour.
void PresetBrowser::styleGhostButton (juce::TextButton& button)
{
    Palette::setButtonColours (button, {Palette::transparent, Palette::transparent, Palette::ink,
                                        Palette::ink, Palette::lightPanelRule});
}

void PresetBrowser::rowsChanged()
{
    // Sorting comes before `updateContent`, so the list's row count and order agree when it
    // repaints.
    applySort();
    listBox.updateContent();
    listBox.repaint();
    repaint();
}

PresetBrowserGeometry PresetBrowser::geometry() const
{
    return computePresetBrowserGeometry (getWidth(), getHeight(), scale);
}

void PresetBrowser::resized()
{
    const auto g = geometry();
    initButton.setBounds (g.initButton);
    saveAsButton.setBounds (g.saveAsButton);
    folderButton.setBounds (g.folderButton);
    closeButton.setBounds (g.closeButton);
    listBox.setBounds (g.list);
}

void PresetBrowser::mouseDown (const juce::MouseEvent& e)
{
    // Only clicks on the browser itself reach here, not those on the list box; `columnAt` gives -1
    // outside the label band, and that is ignored.
    const auto column = geometry().columnAt (e.getPosition());
    if (column >= 0)
        sortBy (column);
}

void PresetBrowser::sortBy (int column)
{
    // The initial state is NAME ascending, so a first click on NAME switches it to descending,
    // while a first click on TYPE sorts TYPE ascending.
    if (column == sortColumn)
        sortAscending = !sortAscending;
    else
    {
        sortColumn = column;
        sortAscending = true;
    }
    applySort();
    listBox.updateContent();
    listBox.repaint();
    repaint();
}

int PresetBrowser::getNumRows()
{
    return static_cast<int> (rows.size());
}

void PresetBrowser::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    // Only a right click on a real row opens the menu; left clicks are left to the list box's own
    // selection.
    if (e.mods.isRightButtonDown() && isValidRow (row))
        showContextMenuFor (row);
}

void PresetBrowser::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // A double click loads any row, factory or user.
    if (isValidRow (row) && onLoadPreset)
        onLoadPreset (rows[static_cast<size_t> (row)].file);
}

//==============================================================================
juce::PopupMenu PresetBrowser::contextMenuFor (int row) const
{
    juce::PopupMenu menu;
    // An out-of-range row gets an empty menu.
    if (!isValidRow (row))
        return menu;
    menu.addItem (loadItem, "Load");
    menu.addSeparator();
    // Factory rows keep the Rename and Delete entries but disabled, plus a disabled note, so the
    // menu keeps the same layout for every row.
    if (rows[static_cast<size_t> (row)].isFactory)
    {
        menu.addItem (renameItem, "Rename", false);
        menu.addItem (deleteItem, "Delete", false);
        menu.addSeparator();
        menu.addItem (readOnlyNote, juce::String::fromUTF8 ("(factory preset \xe2\x80\x94 read only)"),
                      false);
    }
    else
    {
        menu.addItem (renameItem, juce::String::fromUTF8 ("Rename\xe2\x80\xa6"));
        menu.addItem (deleteItem, "Delete");
    }
    return menu;
}

void PresetBrowser::showContextMenuFor (int row)
{
    if (!isValidRow (row))
        return;
    const SafePointer<PresetBrowser> self (this);
    // The row is copied, so the callback can compare the menu's preset with whatever row sits at
    // that index later.
    const auto shownFor = rows[static_cast<size_t> (row)];
    contextMenuFor (row).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&listBox),
                                        [self, row, shownFor] (int itemId)
                                        {
                                            // The callback does nothing once the browser is gone;
                                            // a dismissed menu reports 0, which matches no item
                                            // below.
                                            if (self != nullptr)
                                                self->contextMenuItemChosen (row, shownFor, itemId);
                                        });
}

void PresetBrowser::contextMenuItemChosen (int row, const Row& shownFor, int itemId)
{
    // The menu names one preset; if the rows were rebuilt meanwhile and the
    // index now points elsewhere, nothing is done.
    if (!isValidRow (row) || rows[static_cast<size_t> (row)].file != shownFor.file)
        return;
    // Rename and Delete are checked against `isFactory` again here, apart from their being
    // disabled in the menu.
    if (itemId == loadItem && onLoadPreset)
        onLoadPreset (shownFor.file);
    else if (itemId == renameItem && !shownFor.isFactory)
        promptRename (row);
    else if (itemId == deleteItem && !shownFor.isFactory)
        confirmDelete (row);
}

//==============================================================================
void PresetBrowser::promptRename (int row)
{
    if (!isValidRow (row) || rows[static_cast<size_t> (row)].isFactory)
        return;
    // File and name are copied before the dialog opens, so the answer refers to this preset even
    // if `rows` is rebuilt meanwhile.
    const auto file = rows[static_cast<size_t> (row)].file;
    const auto oldName = rows[static_cast<size_t> (row)].name;

    auto window = makeAlertWindow ("Rename preset", "Enter a new name for \"" + oldName + "\":",
                                   juce::MessageBoxIconType::NoIcon, {{"Rename", 1}, {"Cancel", 0}}, this);
    // The field is keyed "name", and the answer handler reads it back by the same key.
    window->addTextEditor ("name", oldName);
    const SafePointer<PresetBrowser> self (this);
    dialog.show (std::move (window),
                 [self, file, oldName] (int result, const juce::AlertWindow& answered)
                 {
                     // Result 1 is Rename, on its button or Return; Cancel and Escape give 0.
                     if (self != nullptr && result == 1)
                         self->renameAnswered (file, oldName, answered.getTextEditorContents ("name"));
                 });
    // Typing replaces the whole name at once (the field selects all on focus).
    if (auto* field = dialog.current()->getTextEditor ("name"))
        field->grabKeyboardFocus();
}

void PresetBrowser::renameAnswered (const juce::File& file, const juce::String& oldName,
                                    const juce::String& typed)
{
    // Blank or whitespace-only input, or the unchanged name, does nothing; otherwise the untrimmed
    // text is what reaches `onRenamePreset`.
    if (typed.trim().isEmpty() || typed == oldName)
        return;
    // A false return, or no callback at all, leads to the failure dialog.
    if (onRenamePreset && onRenamePreset (file, typed))
    {
        if (onPresetsChanged)
            onPresetsChanged();
        return;
    }
    showRenameFailed (typed);
}

void PresetBrowser::showRenameFailed (const juce::String& typed)
{
    // The slot has already let go of the rename prompt before its handler runs, so this opens a
    // fresh window; the null handler means OK simply closes it.
    dialog.show (makeAlertWindow ("Rename failed", "A preset called \"" + typed + "\" already exists.",
                                  juce::MessageBoxIconType::WarningIcon, {{"OK", 0}}, this),
                 nullptr);
}

void PresetBrowser::confirmDelete (int row)
{
    if (!isValidRow (row) || rows[static_cast<size_t> (row)].isFactory)
        return;
    const auto file = rows[static_cast<size_t> (row)].file;
    const auto name = rows[static_cast<size_t> (row)].name;
    const SafePointer<PresetBrowser> self (this);
    // Delete is the first button, so Return confirms the deletion, and Escape cancels it.
    dialog.show (makeAlertWindow ("Delete preset", "Delete \"" + name + "\"? This cannot be undone.",
                                  juce::MessageBoxIconType::QuestionIcon, {{"Delete", 1}, {"Cancel", 0}},
                                  this),
                 [self, file] (int result, const juce::AlertWindow&)
                 {
                     if (self != nullptr && result == 1)
                         self->deleteConfirmed (file);
                 });
}

void PresetBrowser::deleteConfirmed (const juce::File& file)
{
    // Nothing happens after a failed deletion; the list is refreshed through `onPresetsChanged`
    // only on success.
    if (onDeletePreset && onDeletePreset (file) && onPresetsChanged)
        onPresetsChanged();
}
