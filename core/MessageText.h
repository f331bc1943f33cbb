#pragma once

#include <QList>
#include <QString>
#include <concepts>
#include <type_traits>
#include <utility>

// One message of the program, by name: it shows its text in the current language. The texts of all messages change
// together when the language does, as one table that any thread may read while it is replaced.
class MessageText {
public:
    constexpr MessageText(int slot, const char* dutch) : m_slot(slot), m_dutch(dutch) {}
    MessageText(const MessageText&) = delete;
    MessageText& operator=(const MessageText&) = delete;

    constexpr int slot() const { return m_slot; }
    // The Dutch text, UTF-8, as the program is written.
    constexpr const char* dutch() const { return m_dutch; }

    QString text() const;
    operator QString() const { return text(); }
    template <typename... Args> QString arg(Args&&... args) const { return text().arg(std::forward<Args>(args)...); }

    template <typename T> friend QString operator+(const MessageText& message, T&& other) {
        return message.text() + std::forward<T>(other);
    }
    template <typename T>
    requires(!std::same_as<std::remove_cvref_t<T>, MessageText>) friend QString operator+(T&& other,
                                                                                          const MessageText& message) {
        return std::forward<T>(other) + message.text();
    }

    // Replaces the texts of every message at once, one for each slot; an empty list brings back the Dutch texts.
    static void useTexts(QList<QString> texts);

private:
    int m_slot;
    const char* m_dutch;
};
