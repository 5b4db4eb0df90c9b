#ifndef TESTSUPPORT_CUTTINGXPROXY_H
#define TESTSUPPORT_CUTTINGXPROXY_H

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// An X display that another program's connection reaches through this
// proxy: it listens on a TCP display of its own (127.0.0.1:N), forwards each
// connection to the X server of $DISPLAY (a local ":N" one) and breaks the
// connections as the X server going away would, both ways at once, once the
// program has sent it cutAfter bytes. Every byte before the cut is forwarded.
class CuttingXProxy {
public:
    explicit CuttingXProxy(long cutAfter) : m_cutAfter(cutAfter)
    {
        if (::pipe(m_stop) != 0)
            return;
        for (int number = 200; number < 400 && m_listener < 0; ++number)
            listenAt(number);
        if (m_listener >= 0)
            m_thread = std::thread([this] { run(); });
    }

    ~CuttingXProxy()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            if (::write(m_stop[1], &stop, 1) == 1)
                m_thread.join();
            else
                m_thread.detach();
        }
        for (int fd : {m_listener, m_stop[0], m_stop[1]})
            if (fd >= 0)
                ::close(fd);
    }

    CuttingXProxy(const CuttingXProxy&) = delete;
    CuttingXProxy& operator=(const CuttingXProxy&) = delete;

    bool ok() const { return m_thread.joinable(); }
    // The value of DISPLAY that reaches the X server through the proxy.
    const std::string& display() const { return m_display; }

private:
    // One connection: the program's end and the server's, and what the
    // program has sent so far.
    struct Link {
        int program;
        int server;
        long sent;
    };

    void listenAt(int number)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(6000 + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(fd, 8) == 0) {
            m_listener = fd;
            m_display = "127.0.0.1:" + std::to_string(number);
        } else if (fd >= 0) {
            ::close(fd);
        }
    }

    // The X server's own socket, from $DISPLAY (":N" or ":N.S"): its
    // abstract name, as the X library tries first, or its file.
    static int connectToServer()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] != ':')
            return -1;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(std::atoi(display + 1));
        for (bool abstract : {true, false}) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), sizeof address.sun_path - 2);
            const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
            if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0)
                return fd;
            if (fd >= 0)
                ::close(fd);
        }
        return -1;
    }

    void run()
    {
        for (;;) {
            std::vector<pollfd> watched{{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            for (const Link& link : m_links) {
                watched.push_back({link.program, POLLIN, 0});
                watched.push_back({link.server, POLLIN, 0});
            }
            if (::poll(watched.data(), watched.size(), -1) < 0)
                continue;
            if (watched[0].revents != 0)
                break;
            // Backwards, so that a link closed here does not move the ones
            // still to be looked at; a new one only after them all.
            for (std::size_t i = m_links.size(); i-- > 0;)
                if (!forward(m_links[i], watched[2 + 2 * i].revents, watched[3 + 2 * i].revents))
                    close(i);
            if (watched[1].revents != 0)
                accept();
        }
        for (std::size_t i = m_links.size(); i-- > 0;)
            close(i);
    }

    void accept()
    {
        const int program = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (program < 0)
            return;
        const int server = connectToServer();
        if (server < 0) {
            ::close(program);
            return;
        }
        m_links.push_back({program, server, 0});
    }

    // False when the link is to be closed: either end closed, or the cut.
    bool forward(Link& link, short fromProgram, short fromServer)
    {
        char buffer[65536];
        if (fromProgram != 0) {
            const long room = m_cutAfter - link.sent;
            const ssize_t got = ::read(link.program, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            const long passed = got < room ? got : room;
            if (!sendAll(link.server, buffer, passed))
                return false;
            link.sent += passed;
            if (link.sent >= m_cutAfter)
                return false;
        }
        if (fromServer != 0) {
            const ssize_t got = ::read(link.server, buffer, sizeof buffer);
            if (got <= 0 || !sendAll(link.program, buffer, got))
                return false;
        }
        return true;
    }

    static bool sendAll(int fd, const char* bytes, long length)
    {
        while (length > 0) {
            const ssize_t written = ::send(fd, bytes, static_cast<std::size_t>(length), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            bytes += written;
            length -= written;
        }
        return true;
    }

    void close(std::size_t i)
    {
        ::close(m_links[i].program);
        ::close(m_links[i].server);
        m_links.erase(m_links.begin() + static_cast<long>(i));
    }

    long m_cutAfter;
    int m_stop[2] = {-1, -1};
    int m_listener = -1;
    std::string m_display;
    std::vector<Link> m_links;
    std::thread m_thread;
};

} // namespace TestSupport

#endif
