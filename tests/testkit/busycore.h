#ifndef BUSYCORE_H
#define BUSYCORE_H

#include <QByteArray>
#include <QVector>

#include <csignal>

#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// One processor of this machine made busy for a test: processes that spin on it, pinned
// there, while the object lives, and programs started pinned beside them. A test that
// needs a busy machine makes it so itself, so that it judges alike on any machine, loaded
// or quiet: a program pinned beside n spinners gets at most 1/(n+1) of the processor.
class BusyCore
{
public:
    explicit BusyCore(int spinners)
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && m_core < 0; --cpu) {
                if (CPU_ISSET(cpu, &allowed))
                    m_core = cpu;
            }
        }
        if (m_core < 0)
            m_core = 0;
        const pid_t parent = ::getpid();
        for (int i = 0; i < spinners; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                // Only system calls here: the test's other threads may hold any lock.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != parent)
                    ::_exit(0);
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(m_core, &one);
                ::sched_setaffinity(0, sizeof one, &one);
                for (volatile unsigned long turns = 0;; turns = turns + 1) {
                }
            }
            if (pid > 0)
                m_spinners.append(pid);
        }
    }

    ~BusyCore()
    {
        for (const pid_t pid : qAsConst(m_spinners)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    BusyCore(const BusyCore &) = delete;
    BusyCore &operator=(const BusyCore &) = delete;

    int core() const { return m_core; }
    int spinners() const { return m_spinners.size(); }

    // A shell command that runs `command` pinned to the busy processor, in the shell's own
    // process (exec), so that it keeps the process ID the shell was started with.
    QByteArray pinned(const QByteArray &command) const
    {
        return "exec taskset -c " + QByteArray::number(m_core) + ' ' + command;
    }

private:
    int m_core = -1;
    QVector<pid_t> m_spinners;
};

#endif // BUSYCORE_H
