#pragma once

#include <QByteArray>
#include <QString>

// The key the update's signature must check against: the user's setting UpdatePublicKey, read from the
// settings store without changing it, else the release key.
QByteArray UpdatePublicKey();
