#pragma once

#include <QByteArray>
#include <QString>

// Making a file under a name nobody holds yet, whole or not at all: an existing file of that
// name (or a link, even a broken one) is never touched, and a write that fails part-way takes
// what it wrote away again, so no reader ever finds a half-written file left behind.
class NewFile {
public:
    enum class Outcome { Written, Taken, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        // The system's reason when Failed.
        QString error;
    };
    static Result create(const QString& path, const QByteArray& bytes);
};
