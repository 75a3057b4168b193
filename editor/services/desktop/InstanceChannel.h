#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class LocalListener;
class QLocalSocket;

// One running Tagsmith per user session. A later start hands its file names to the running one
// over a local socket and ends, so that only one program keeps (and on exit writes) the
// settings. The socket lies in a folder that only this user can enter, and both ends check that
// the other runs as this user. No number of later starts, finished or stuck, can make the
// running one stop listening.
//
// Window-free: the owner of the window connects names_received to what opens names, then calls
// serve().
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Role {
        HandedOver, // a running instance took the names: this start ends
        First,      // this start listens for the later ones
        Alone,      // neither was possible: this start keeps to itself
    };

    // folder holds the socket; it is made private (0700) when missing and refused when another
    // user owns it or others may enter it.
    explicit InstanceChannel(QString folder, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // The folder in the user's runtime folder.
    static QString default_folder();
    // Takes the "--new-window" option out of args. True when this start keeps a window of its
    // own: the option was given, or TAGSMITH_NEW_WINDOW is set (as the tests set it).
    static bool take_new_window_option(QStringList& args);

    // Hands names, made absolute from the working folder, to the running instance, or becomes
    // the one later starts hand theirs to. A socket left by a run that ended without closing it
    // is replaced. error tells why the role is Alone.
    Role start(const QStringList& names, QString& error);
    QString socket_path() const;
    // From now on names handed over are taken, in the order they arrive; those that came
    // before wait until this is called.
    void serve();

signals:
    void names_received(const QStringList& names);

private:
    enum class Answer { Taken, NoServer, NoAnswer };
    bool make_folder(QString& error) const;
    Answer hand_over(const QStringList& names) const;
    bool listen(QString& error);
    void take_connection(QLocalSocket* socket);
    void read_request(QLocalSocket* socket);

    QString folder_;
    LocalListener* listener_;
};
