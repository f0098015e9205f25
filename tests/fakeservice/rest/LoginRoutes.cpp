#include "tests/fakeservice/rest/RestServer.h"
#include "tests/fakeservice/rest/Routes.h"

namespace fakeservice {

namespace {

// The web login page: a sign-in box that, once submitted, keeps the session token in the page's
// local storage as JSON text under "token", as the service's page does. Any non-empty email signs
// in; the token is made from it. In the demo the page signs the demo user in by itself.
constexpr const char* kLoginPage = R"HTML(<!doctype html>
<html>
<head>
<meta charset="utf-8">
<title>Sign in</title>
<style>
  body { margin: 0; font-family: sans-serif; color: #f2f3f5; background: #313338; }
  #app-mount { position: absolute; inset: 0; display: flex; align-items: center; justify-content: center; }
  form { width: 420px; padding: 32px; background: #2b2d31; border-radius: 6px; display: flex; flex-direction: column; gap: 12px; }
  h1 { margin: 0; font-size: 24px; text-align: center; }
  p { margin: 0; color: #b5bac1; text-align: center; }
  label { font-size: 12px; font-weight: 700; text-transform: uppercase; color: #b5bac1; display: flex; flex-direction: column; gap: 6px; }
  input { font-size: 16px; padding: 10px; border: none; border-radius: 3px; background: #1e1f22; color: #f2f3f5; }
  .mainLoginContainer-local, .mainLoginContainer-local > div { display: flex; flex-direction: column; gap: 12px; }
  button { font: inherit; font-weight: 600; font-size: 16px; padding: 12px; border: none; border-radius: 3px; background: #5865f2; color: white; }
  div[class*="qrLogin-"] { display: none; text-align: center; color: #b5bac1; }
</style>
</head>
<body class="theme-dark">
<div id="app-mount">
  <div class="characterBackground-local">
    <div class="centeringWrapper-local">
      <form class="authBox-local" id="signIn">
        <div class="mainLoginContainer-local">
          <div><h1>Welcome back!</h1><p>The local service double signs in any email.</p></div>
          <div>
            <label>Email<input id="email" name="email" autocomplete="off"></label>
            <label>Password<input id="password" name="password" type="password"></label>
          </div>
          <button type="submit">Log In</button>
        </div>
        <div class="qrLogin-local">Scan the code with the mobile application.</div>
      </form>
    </div>
  </div>
</div>
<script>
  function signIn(email) {
    if (email.length > 0) localStorage.setItem('token', JSON.stringify('local.' + email));
  }
  document.getElementById('signIn').addEventListener('submit', (event) => {
    event.preventDefault();
    signIn(document.getElementById('email').value);
  });
  if (SIGNS_IN_BY_ITSELF) window.addEventListener('load', () => signIn('demo'));
</script>
</body>
</html>
)HTML";

HttpReply loginPage(RestCall& call) {
  HttpReply reply;
  reply.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
  reply.headers.emplace_back("Cache-Control", "no-store");
  reply.body = QByteArray(kLoginPage).replace("SIGNS_IN_BY_ITSELF", call.server.loginSignsInByItself() ? "true" : "false");
  return reply;
}

}  // namespace

void addLoginRoutes(RouteTable& files) {
  files.add("GET", QStringLiteral("login"), loginPage);
}

}  // namespace fakeservice
