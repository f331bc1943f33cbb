#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class CardFixture;
class ChildCard;
class Connection;
class QWidget;
class frmConfig;
struct Variant;

// The windows with typing of the question tests, over the program of a CardFixture: each opened and typed in as a
// user does, with what is stored of the typing and what the window shows of it. The rows they start from are
// added by addRows.
namespace TypingWindows {
inline constexpr qint64 kPerson = 5001;  // Henk van der Meulen, of the bakery
inline constexpr qint64 kContact = 3001; // a call to the bakery
inline constexpr qint64 kAction = 4001;  // an action of the bakery

// Shows a window that the recording seam left loaded and not shown, as the user meets it.
bool shown(QWidget* window);
} // namespace TypingWindows

// One page's typing in the settings dialog: what the user types, what is stored of it, and what the page shows of it.
struct PageTyping {
    QString page;
    std::function<void()> type;
    std::function<QString()> stored;
    QString before;
    QString typed;
    std::function<QString()> shown;
};

// One window with typing: opened and typed in as a user does; what is stored of the typing and what the window shows
// of it, before and after.
struct TypedWindow {
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> type;
    QWidget* openAndType() const {
        QWidget* window = open();
        if (window)
            type(window);
        return window;
    }
    std::function<QStringList()> stored;
    std::function<QStringList(QWidget*)> shown;
    QStringList before;
    QStringList typed;
};

class TypedWindows {
public:
    explicit TypedWindows(CardFixture& fixture) : m_fixture(fixture) {}

    // The rows the windows show: a person, a contact and an action of the bakery, the saved selections "Eindhoven"
    // and "Arnhem", 6 days ahead and business use (so that the users page is there).
    bool addRows();
    // The settings dialog as the button bar opens it, shown.
    frmConfig* openSettings();
    // The typing of every page of the settings dialog, "Algemeen" first.
    QList<PageTyping> settingsPages();
    TypedWindow settingsWindow(const QList<PageTyping>& pages);
    // A window by the name the tests give it: "Instellingen" (every page but "Algemeen"), "Contactpersoon",
    // "Contact (nieuw)", "Contact", "Actie (nieuw)", "Actie", "Etiketformaat", "Agenda-account", "Mail", "Selectie".
    TypedWindow window(const QString& name);
    // One value of the book as text: "Null" for none, "-" for empty.
    QString text(const QString& sql, const QList<Variant>& params = {});
    // What is stored is read through this connection from now on, so that it is read after the program quit too.
    void readThrough(Connection& book) { m_book = &book; }

private:
    Connection& db();
    // The admin's password as stored: "old" while it is what the book had at the start, "new" when it is "Lente2025",
    // "other" when it changed to anything else.
    QString adminPassword();
    ChildCard* childOf(const QString& tab, const char* button, const char* name, qint64 key = 0);
    TypedWindow childWindow(const QString& tab, const char* button, const char* name, qint64 key, const char* input,
                            const QString& table, const QString& keyColumn, const QString& column);

    CardFixture& m_fixture;
    Connection* m_book = nullptr;
    QString m_adminAtStart;
};
