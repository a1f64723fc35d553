"""The e-mail that follows an import, received by an SMTP server on the loopback."""

import email
import email.policy
import socket
import ssl
import subprocess

import pytest
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
from job_support import *

ONLY_ON_ERRORS = 2


class Inbox(list):
    async def handle_DATA(self, server, session, envelope):
        self.append((envelope.rcpt_tos, email.message_from_bytes(envelope.content, policy=email.policy.default)))
        return "250 OK"


@pytest.fixture
def serve():
    running = []

    def start(**options):
        with socket.create_server(("127.0.0.1", 0)) as probe:
            port = probe.getsockname()[1]
        running.append(Controller(Inbox(), hostname="127.0.0.1", port=port, ready_timeout=60, **options))
        running[-1].start()
        return running[-1].handler, port

    yield start
    for controller in running:
        controller.stop()


def notifying_import(port, send_log, script="", **settings):
    defaults = {"host": "127.0.0.1", "port": port, "from_address": "job@example.org", "to_addresses": "a@example.org"}
    body = element("body", "%PRODUCT_NAME% ended %import_result%.\n.\nŁódź")
    mail = element("email_settings", body, **{**defaults, **settings})
    return import_template(defaults=mail, send_log=send_log, before_import=script)


def test_only_a_failed_import_sends_its_whole_log(shop, serve):
    inbox, port = serve()
    shop.succeed("import", notifying_import(port, ONLY_ON_ERRORS))
    assert not inbox

    subject = "Нічний імпорт: " * 4 + "x\r\nBcc: spy@example.org"
    addresses = {"cc_addresses": '"Doe, Jo" <b@example.org>, c@example.org', "bcc_addresses": "d@example.org"}
    outcome = shop.run("import", notifying_import(port, ONLY_ON_ERRORS, "DROP TABLE nothing", subject=subject, **addresses))
    assert outcome.code == 1
    [(recipients, message)] = inbox
    assert recipients == [f"{name}@example.org" for name in "abcd"]
    assert (message["Subject"], message["Bcc"]) == (" ".join(subject.split()), None)
    assert message["Cc"].addresses[0].display_name == "Doe, Jo"
    assert message.get_body().get_content().splitlines() == ["ASA Morvane ended with errors.", ".", "Łódź"]
    [attachment] = message.iter_attachments()
    assert attachment.get_filename() == "job.log"
    assert attachment.get_payload(decode=True) == (shop.folder / "job.log").read_bytes()


def test_the_login_is_sent(shop, serve):
    logins = []
    protected = "/#,V/WHI/SDH/RX~"

    def check(server, session, envelope, mechanism, data):
        logins.append((mechanism, data.login, data.password))
        return AuthResult(success=True)

    inbox, port = serve(authenticator=check, auth_require_tls=False)
    shop.succeed("import", notifying_import(port, 1, use_authentication="true", username="night", password=protected))
    assert logins == [("LOGIN", b"night", b"file secret")] and len(inbox) == 1


def test_a_login_that_the_server_does_not_offer_sends_nothing(shop, serve):
    # A server that offers no login (or one in between that hides it) must not get the mail as if it had logged in.
    inbox, port = serve()
    outcome = shop.run("import", notifying_import(port, 1, use_authentication="true", username="night", password="x"))
    assert outcome.code == 0 and not inbox
    assert "offers no login" in outcome.log, outcome.log


def test_certificate_and_host_name_are_verified(shop, serve, monkeypatch):
    key, certificate = shop.folder / "key.pem", shop.folder / "certificate.pem"
    command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -addext subjectAltName=DNS:localhost"
    subprocess.run([*command.split(), "-keyout", key, "-out", certificate], check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    inbox, port = serve(ssl_context=context)

    def refused(host):
        outcome = shop.run("import", notifying_import(port, 1, use_ssl="true", host=host))
        assert outcome.code == 0
        return "certificate" in outcome.stderr and outcome.stderr.strip() in outcome.log

    assert refused("localhost")
    monkeypatch.setenv("SSL_CERT_FILE", str(certificate))
    assert refused("127.0.0.1") and not inbox
    assert not refused("localhost") and len(inbox) == 1
