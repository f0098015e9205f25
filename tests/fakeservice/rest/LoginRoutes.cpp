#include <boost/json.hpp>

#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/rest/Arguments.h"
#include "tests/fakeservice/rest/RestServer.h"
#include "tests/fakeservice/rest/Routes.h"
#include "tests/fakeservice/rest/ServiceErrors.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// The web login page: a sign-in box that, once submitted, asks the double for a token (POST /login)
// and keeps it in the page's local storage as JSON text under "token", as the service's page does.
// Any non-empty email signs in, each time with a new token: a further account's email signs that
// account in, any other the world's own. What the page does by itself once it has loaded, and the
// frames it shows, the double decides (RestServer::setLoginPageStart, setLoginPageFrames).
constexpr const char* kLoginPage = R"HTML(<!doctype html>
<html>
<head>
<meta charset="utf-8">
<title>Sign in</title>
<style>
  body { margin: 0; font-family: sans-serif; color: #f2f3f5; background: #313338; }
  #app-mount { position: absolute; inset: 0; display: flex; align-items: center; justify-content: center; }
  form { width: 100%; max-width: 420px; box-sizing: border-box; padding: 32px; background: #2b2d31; border-radius: 6px; display: flex; flex-direction: column; gap: 12px; }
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
FRAMES
<script>
  async function signIn(email) {
    if (email.length === 0) return;
    const answer = await fetch('/login', {method: 'POST', headers: {'Content-Type': 'application/json'},
                                          body: JSON.stringify({login: email})});
    if (answer.ok) localStorage.setItem('token', JSON.stringify((await answer.json()).token));
  }
  document.getElementById('signIn').addEventListener('submit', (event) => {
    event.preventDefault();
    signIn(document.getElementById('email').value);
  });
  const start = START;
  if (start.signIn) window.addEventListener('load', () => signIn(start.signIn));
  if (start.token) window.addEventListener('load', () => localStorage.setItem('token', JSON.stringify(start.token)));
</script>
</body>
</html>
)HTML";

// What the page does once loaded, as a JSON object for its script.
QByteArray pageStart(RestServer& server) {
  json::object start;
  switch (server.takeLoginPageStart()) {
    case RestServer::LoginPageStart::waits: break;
    case RestServer::LoginPageStart::signsInOnce: start["signIn"] = "demo"; break;
    case RestServer::LoginPageStart::storesFixedToken: start["token"] = server.fixedLoginToken(); break;
  }
  // Inside a script element: "</" must not end it.
  return QByteArray::fromStdString(json::serialize(start)).replace("</", "<\\/");
}

QByteArray frames(const RestServer& server) {
  QByteArray html;
  for (const QUrl& frame : server.loginPageFrames())
    html += "<iframe title=\"frame\" width=\"1\" height=\"1\" src=\"" + QString::fromLatin1(frame.toEncoded()).toHtmlEscaped().toUtf8() + "\"></iframe>\n";
  return html;
}

HttpReply loginPage(RestCall& call) {
  HttpReply reply;
  reply.headers.emplace_back("Content-Type", "text/html; charset=utf-8");
  reply.headers.emplace_back("Cache-Control", "no-store");
  reply.body = QByteArray(kLoginPage).replace("START", pageStart(call.server)).replace("FRAMES", frames(call.server));
  return reply;
}

// The page's sign-in: {"login": email, …} gives {"token", "user_id"}, a token never handed out before.
HttpReply signIn(RestCall& call) {
  const json::object body = objectBody(call.request.body);
  const std::string email = textAt(body, "login");
  if (email.empty()) return errors::invalidField("login", "BASE_TYPE_REQUIRED", "This field is required");
  const std::string token = call.model.issueToken(email);
  return HttpReply::json(200, json::object{{"token", token}, {"user_id", call.model.accountOf(token)}});
}

}  // namespace

void addLoginRoutes(RouteTable& files) {
  files.add("GET", QStringLiteral("login"), loginPage);
  files.add("POST", QStringLiteral("login"), signIn);
}

}  // namespace fakeservice
