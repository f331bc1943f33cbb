#include "mainwindow/frmSitemap.h"

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/FormTranslation.h"
#include "framework/RightsWatch.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowNames.h"
#include "mainwindow/SitemapActions.h"
#include "mainwindow/SitemapPictures.h"
#include "mainwindow/SitemapTable.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbText.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>

namespace {
constexpr int kAreaClosed = 1;
constexpr int kAreaOpen = 2;
constexpr long kTypeMismatch = 13;

bool liveUpdateOn() {
    bool ok = false;
    const bool disabled = Vb::CBool(ShowOutcome(ReadSetting(SettingKeys::DisableLiveUpdate())), &ok);
    if (!ok)
        throw VbError(kTypeMismatch, QStringLiteral("Type mismatch"));
    return !disabled;
}

bool isShown(SitemapTable::Shown shown) {
    using SitemapTable::Shown;
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::Admin:
        return userMay(&clsUser::bAdmin);
    case Shown::AdminInBusinessUse:
        return userMay(&clsUser::bAdmin) && g_clsConfig && g_clsConfig->ZakelijkGebruik;
    case Shown::NotAdmin:
        return !userMay(&clsUser::bAdmin);
    case Shown::LiveUpdateOn:
        return liveUpdateOn();
    }
    return false;
}

// The tree sorts by the shown text without regard to case; equal texts keep the order they came in.
bool sortsBefore(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
}

void insertSorted(QTreeWidgetItem* area, QTreeWidgetItem* item) {
    int at = area->childCount();
    while (at > 0 && sortsBefore(item, area->child(at - 1)))
        --at;
    area->insertChild(at, item);
}
} // namespace

frmSitemap::frmSitemap(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(WindowName::frmSitemap);
    setWindowTitle(QStringLiteral("Programmaoverzicht"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixelsX(3150), twipsToPixelsY(5820));
    setAutoFillBackground(true);

    imgList = new ImageList(this);
    imgList->setObjectName(QStringLiteral("imgList"));
    SitemapPictures::fill(*imgList);

    SitemapTreeView = new QTreeWidget(this);
    SitemapTreeView->setObjectName(QStringLiteral("SitemapTreeView"));
    SitemapTreeView->setHeaderHidden(true);
    SitemapTreeView->setColumnCount(1);
    // A text wider than the map scrolls, as in a tree view, rather than losing its end.
    SitemapTreeView->header()->setStretchLastSection(false);
    SitemapTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SitemapTreeView->setIconSize(QSize(16, 16));
    SitemapTreeView->setRootIsDecorated(true);
    SitemapTreeView->setFrameShape(QFrame::NoFrame);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInfo->setWordWrap(true);
    lblInfo->setAutoFillBackground(true);
    QPalette white = lblInfo->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblInfo->setPalette(white);

    connect(SitemapTreeView, &QTreeWidget::itemClicked, this, &frmSitemap::SitemapTreeView_NodeClick);
    connect(SitemapTreeView, &QTreeWidget::itemDoubleClicked, this, &frmSitemap::SitemapTreeView_DblClick);
    connect(SitemapTreeView, &QTreeWidget::itemExpanded, this, &frmSitemap::showAreaState);
    connect(SitemapTreeView, &QTreeWidget::itemCollapsed, this, &frmSitemap::showAreaState);

    Form_Load();
}

void frmSitemap::Form_Load() {
    // The tree is built for the rights as they stand; the watch tells of every change from there.
    RightsWatch::instance().compare();
    LoadTree();
    // The administrator's functions come and go with the right, as an administrator elsewhere gives or takes it.
    connect(&RightsWatch::instance(), &RightsWatch::changed, this, [this] {
        if (userMay(&clsUser::bAdmin) != m_builtForAdmin)
            LoadTree();
    });
}

void frmSitemap::LoadTree() {
    catchVbError([this] { buildTree(); },
                 [](long number, const QString& description) {
                     ShowErrorBox(number, description, WindowName::frmSitemap, QStringLiteral("LoadTree"));
                 });
}

void frmSitemap::buildTree() {
    m_builtForAdmin = userMay(&clsUser::bAdmin);
    SitemapTreeView->clear();
    for (const SitemapTable::Area& area : SitemapTable::areas()) {
        auto* root = new QTreeWidgetItem({TranslateWord(QString::fromUtf8(area.caption))});
        root->setData(0, KeyRole, QString::fromUtf8(area.key));
        SitemapTreeView->addTopLevelItem(root);
        root->setExpanded(true);
        showAreaState(root);
        for (const SitemapTable::Function& function : SitemapTable::functions()) {
            if (qstrcmp(function.area, area.key) != 0 || !isShown(function.shown))
                continue;
            // The dots follow the translation, so that the translation table holds the caption without them.
            auto* item =
                new QTreeWidgetItem({TranslateWord(QString::fromUtf8(function.caption)) + QStringLiteral("...")});
            item->setIcon(0, imgList->ListImage(function.picture));
            item->setData(0, TagRole, QString::fromUtf8(function.tag));
            insertSorted(root, item);
        }
    }
    QList<QTreeWidgetItem*> areas;
    while (SitemapTreeView->topLevelItemCount() > 0) {
        // An area none of whose functions is shown here is no place to go.
        QTreeWidgetItem* area = SitemapTreeView->takeTopLevelItem(0);
        if (area->childCount() == 0)
            delete area;
        else
            areas << area;
    }
    std::stable_sort(areas.begin(), areas.end(), sortsBefore);
    SitemapTreeView->addTopLevelItems(areas);
    // Every area stands open after each build, whatever the user had closed before.
    for (QTreeWidgetItem* area : std::as_const(areas)) {
        area->setExpanded(true);
        showAreaState(area);
    }
}

void frmSitemap::showAreaState(QTreeWidgetItem* item) {
    if (item->parent())
        return;
    item->setIcon(0, imgList->ListImage(item->isExpanded() ? kAreaOpen : kAreaClosed));
}

void frmSitemap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSitemap::Form_Resize() {
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    const int treeHeight = height() * 9 / 10;
    SitemapTreeView->setGeometry(0, 0, width(), treeHeight);
    lblInfo->setGeometry(twipsToPixelsX(60), treeHeight, width() - twipsToPixelsX(160), height() - treeHeight);
}

int frmSitemap::widthNeeded() {
    // The tree's one column is as wide as its widest caption, with its indentation and picture.
    SitemapTreeView->resizeColumnToContents(0);
    const int frame = frameGeometry().width() - width();
    return SitemapTreeView->header()->sectionSize(0) + 2 * SitemapTreeView->frameWidth() +
           SitemapTreeView->verticalScrollBar()->sizeHint().width() + frame;
}

void frmSitemap::SitemapTreeView_NodeClick(QTreeWidgetItem* Node) {
    lblInfo->clear();
    const QString help = Node ? SitemapTable::helpOf(Node->data(0, TagRole).toString()) : QString();
    if (!help.isEmpty())
        lblInfo->setText(TranslateWord(help));
}

void frmSitemap::SitemapTreeView_DblClick() {
    const QTreeWidgetItem* node = SitemapTreeView->currentItem();
    if (node)
        SitemapActions::run(node->data(0, TagRole).toString());
}

void frmSitemap::closeEvent(QCloseEvent* event) {
    if (!g_bAfsluiten) {
        // The map stays loaded with its tree as it stands; the main window's command shows it again.
        event->ignore();
        hide();
        return;
    }
    ShowOutcome(WriteSetting(SettingKeys::Sitemap(), WindowPlacement::text(WindowPlacement::normalTwips(this))));
    event->accept();
}

#include "moc_frmSitemap.cpp"
