// Puts the bytes of a file on the clipboard under one type, as another program does when
// it copies a picture, for the paste tests on a real X11 clipboard: it writes "owner" on
// a line once it owns the clipboard, then "asked TYPE" for each type a paster asks it
// for, and serves the clipboard until its input closes. With "image", it also puts the
// picture there as an image, as a Qt program showing pictures does: Qt then offers it in
// every type it writes, each encoded when a paster asks for it.
//   clipboardowner <file> <type> [image]
// Or it owns the clipboard as a program that hangs does: "silent" answers no request at
// all, not even the one for the types it offers; "offering" names the types given as
// offered and never sends their data. Each request is told as "asked TARGET", the one for
// the types as "asked TARGETS". Qt answers every request of its own accord, so these two
// speak to the X server directly.
//   clipboardowner silent
//   clipboardowner offering <type>...
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Offers the bytes under the one type and tells which types were asked for, so that the
// paster can be seen asking only for the bytes it reads.
class ToldMimeData : public QMimeData
{
public:
    ToldMimeData(const QByteArray &bytes, const QString &type, bool asImage)
        : m_bytes(bytes), m_type(type), m_asImage(asImage)
    {
        if (asImage)
            setImageData(QImage::fromData(bytes));
    }

    QStringList formats() const override
    {
        return m_asImage ? QStringList{QStringLiteral("application/x-qt-image"), m_type} : QStringList{m_type};
    }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString &type, QVariant::Type wanted) const override
    {
        std::printf("asked %s\n", qPrintable(type));
        std::fflush(stdout);
        return type == m_type ? QVariant(m_bytes) : QMimeData::retrieveData(type, wanted);
    }

private:
    QByteArray m_bytes;
    QString m_type;
    bool m_asImage;
};

xcb_atom_t internAtom(xcb_connection_t *connection, const std::string &name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::string atomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    if (!reply)
        return std::string();
    const std::string name(xcb_get_atom_name_name(reply), size_t(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return name;
}

// Owns the clipboard and tells each request; with `offering`, it answers the request for
// the types offered with `types`, and no other. Ends when its input closes.
int ownWithoutData(bool offering, const std::vector<std::string> &types)
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "clipboardowner: no X server\n");
        return 5;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
    const xcb_atom_t targets = internAtom(connection, "TARGETS");
    std::vector<xcb_atom_t> offered{targets};
    for (const std::string &type : types)
        offered.push_back(internAtom(connection, type));
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool owns = owner && owner->owner == window;
    std::free(owner);
    if (!owns) {
        std::fprintf(stderr, "clipboardowner: the clipboard was not taken\n");
        return 4;
    }
    std::printf("owner\n");
    std::fflush(stdout);

    pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 6;
        }
        if (watched[1].revents != 0) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
                break;
        }
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                const auto *request = reinterpret_cast<const xcb_selection_request_event_t *>(event);
                std::printf("asked %s\n", atomName(connection, request->target).c_str());
                std::fflush(stdout);
                if (offering && request->target == targets) {
                    const xcb_atom_t property = request->property != XCB_ATOM_NONE ? request->property : request->target;
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM,
                                        32, uint32_t(offered.size()), offered.data());
                    xcb_selection_notify_event_t notify;
                    std::memset(&notify, 0, sizeof notify);
                    notify.response_type = XCB_SELECTION_NOTIFY;
                    notify.time = request->time;
                    notify.requestor = request->requestor;
                    notify.selection = request->selection;
                    notify.target = request->target;
                    notify.property = property;
                    xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                                   reinterpret_cast<const char *>(&notify));
                    xcb_flush(connection);
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            return 7;
    }
    xcb_disconnect(connection);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && (qstrcmp(argv[1], "silent") == 0 || qstrcmp(argv[1], "offering") == 0)) {
        const bool offering = qstrcmp(argv[1], "offering") == 0;
        return ownWithoutData(offering, offering ? std::vector<std::string>(argv + 2, argv + argc)
                                                 : std::vector<std::string>());
    }
    QGuiApplication app(argc, argv);
    const bool asImage = argc == 4 && qstrcmp(argv[3], "image") == 0;
    if (argc != 3 && !asImage) {
        std::fprintf(stderr, "usage: clipboardowner <file> <type> [image] | silent | offering <type>...\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "clipboardowner: cannot read %s\n", argv[1]);
        return 3;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(new ToldMimeData(file.readAll(), QString::fromLocal8Bit(argv[2]), asImage));
    if (!clipboard->ownsClipboard()) {
        std::fprintf(stderr, "clipboardowner: the clipboard was not taken\n");
        return 4;
    }
    std::printf("owner\n");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
            input.setEnabled(false);
            QGuiApplication::quit();
        }
    });
    return app.exec();
}
