#pragma once

#include <QObject>
#include <functional>

class mdiMain;

// The detail panel above the list: the current row's name, address, postcode and place, phone numbers and e-mail
// address, read in one query by the row's key; and the e-mail double-click on it.
class AddressDetails : public QObject {
    Q_OBJECT
public:
    // The mail program's new message (address, subject, body); returns the body as the user left it.
    using ComposeMail = std::function<QString(const QString&, const QString&, const QString&)>;

    explicit AddressDetails(mdiMain* main);

    void VulAdresgegevens();
    void txtEmail_DblClick();

    // The mail program the double-click reaches; tests put their own in its place.
    void setComposeMail(ComposeMail compose) { m_compose = std::move(compose); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes one contact-log row for the address: "Email: " and the message.
    void logMail(qint64 key, const QString& body);

    mdiMain* m;
    ComposeMail m_compose;
};
