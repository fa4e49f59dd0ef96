/*
 * Makes permission bits count for root in two ways. TPermissionsHold clears two capabilities in
 * the calling thread and restores them when destroyed; HoldingPermissions instead wraps a command
 * in setpriv, so that the new program cannot gain them when it is executed.
 */
#include "tests/support/FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quillory::testing {

namespace {

constexpr unsigned kOverrides = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

bool GetCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

TPermissionsHold::TPermissionsHold()
{
    __user_cap_data_struct data[2] = {};
    if (!GetCapabilities(data) || (data[0].effective & kOverrides) == 0)
        return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    // Only the effective set shrinks. The bits stay permitted, which is what lets the destructor
    // raise them again.
    data[0].effective &= ~kOverrides;
    dropped_ = SetCapabilities(data);
}

TPermissionsHold::~TPermissionsHold()
{
    __user_cap_data_struct data[2] = {};
    if (!dropped_ || !GetCapabilities(data))
        return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    SetCapabilities(data);
}

TCommand HoldingPermissions(const std::string& program, std::vector<std::string> args)
{
    if (::geteuid() != 0)
        return {program, std::move(args)};
    // The "--" ends setpriv's own options, so dashes in the program's arguments are not taken for
    // them.
    args.insert(args.begin(), {"--bounding-set=-dac_override,-dac_read_search", "--", program});
    return {"setpriv", std::move(args)};
}

} // namespace quillory::testing
