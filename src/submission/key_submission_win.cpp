/*
 * Asks the user to confirm the record, then sends it over HTTP and shows the reply.
 */
#include "submission/key_submission.h"

#include <windows.h>

#include "build_settings.h"
#include "platform/runtime.h"
#include "submission/http_read.h"
#include "submission/key_record.h"

// Nothing is sent unless the user answers Yes.
void SubmitKeyRecord(const std::string& submissionBase, const std::string& record) {
  // Any answer other than Yes returns before an address is built or a request is made.
  if (runtime::ShowNotice(record, MB_YESNO | MB_DEFBUTTON1) != IDYES) return;
  const std::string address = BuildSubmissionAddress(submissionBase, build_settings::kSubmissionCheckValue, record);
  runtime::ShowNotice(ReplyNoticeText(HttpRead(address, kKeyServiceTimeouts)), MB_OK);
}
