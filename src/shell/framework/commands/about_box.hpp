#pragma once

#include "shell/forms/app_form.hpp"

namespace shell {

/// The about box. The maker's web address and telephone number are the preferences `maker/site` and
/// `maker/phone`.
class app_aboutbox : public AppForm {
public:
    explicit app_aboutbox(const Call& call);

    /// Shows a topic of the help table `Riviviza.DBF` in the current folder, whose fields are the number
    /// `helpid`, the heading `topic` and the memo `details`.
    void zcallhelpid(int topic);

    void opened() override;
};

} // namespace shell
