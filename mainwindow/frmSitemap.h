#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "framework/WindowHandovers.h"

#include <QWidget>
#endif

class ImageList;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The program map: a tool window beside the main window that lists the program's functions as a tree of areas
// with their functions below. A click on a function shows its help sentence under the tree; a double click runs
// it (SitemapActions). Which functions are listed follows the user's rights, business use and the live-update
// switch, read each time the tree is built.
//
// The user's close only hides the map, with its tree as it stands; it closes for good once the program quits, and
// only then writes its placement. Its owner going away sends it no close: the main window closes it after the
// quit flag is set.
class frmSitemap : public QWidget, public ProgramMapWindow {
    Q_OBJECT

public:
    // Where an item keeps its Tag (a function) and its key (an area).
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit frmSitemap(QWidget* parent = nullptr);

    // Builds the whole tree anew. The settings dialog calls it after a save of its general page.
    Q_INVOKABLE void LoadTree();
    void reloadTree() override { LoadTree(); }
    // The window's outer width in pixels at which the tree shows its longest caption whole.
    int widthNeeded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void SitemapTreeView_NodeClick(QTreeWidgetItem* Node);
    void SitemapTreeView_DblClick();
    void buildTree();
    // The area's picture follows its state: 1 collapsed, 2 expanded.
    void showAreaState(QTreeWidgetItem* item);

    ImageList* imgList = nullptr;
    QTreeWidget* SitemapTreeView = nullptr;
    QLabel* lblInfo = nullptr;
    // Whether the tree was built for an administrator.
    bool m_builtForAdmin = false;
};
