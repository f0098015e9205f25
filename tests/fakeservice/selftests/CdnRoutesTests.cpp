#include <gtest/gtest.h>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/selftests/RawHttp.h"

using namespace fakeservice;
using namespace fakeservice::selftest;

namespace {

// The demo points the app's CDN at "/cdn/": users without an avatar of their own get one of the
// five default pictures; nothing else of the file host is there.
TEST(CdnRoutes, ServeTheFiveDefaultAvatarsAndNothingElse) {
  FakeService service;
  ASSERT_TRUE(service.start());
  for (const char* name : {"0.png", "4.png"}) {
    const Response found = get(service.rest().port(), QByteArray("/cdn/embed/avatars/") + name);
    EXPECT_EQ(found.status, 200) << name;
    EXPECT_TRUE(found.body.startsWith("\x89PNG\r\n\x1a\n")) << name;
  }
  for (const char* target : {"/cdn/embed/avatars/5.png", "/cdn/embed/avatars/..%2Fdemo.json", "/cdn/embed/avatars/",
                             "/cdn/avatars/1/abc.png"})
    EXPECT_EQ(get(service.rest().port(), target).status, 404) << target;
}

}  // namespace
