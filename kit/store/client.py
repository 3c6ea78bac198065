"""Starts the local store as a process of its own and sends it requests."""
import http.client
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from store.sigv4 import signed_headers

ACCESS_KEY = "AKIAIOSFODNN7TESTING"
SECRET_KEY = "wJalrXUtnFEMI/K7MDENG/testing+only"
S3_NAMESPACE = "{http://s3.amazonaws.com/doc/2006-03-01/}"


class Store:
    """A running store; a context manager that ends it."""

    def __init__(self, folder, *arguments):
        command = [sys.executable, "-m", "store", str(folder),
                   "--access-key", ACCESS_KEY, "--secret-key", SECRET_KEY, *arguments]
        self._process = subprocess.Popen(command, cwd=Path(__file__).parent.parent, env=dict(os.environ),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self._process.stdout.readline()
        if not line:
            raise RuntimeError(f"the store ended with {self._process.wait()} before it served")
        self.ports = json.loads(line)
        self.endpoint = f"http://127.0.0.1:{self.ports['http']}"

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        self._process.stdin.close()
        try:
            self._process.wait(10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._process.stdout.close()

    # Faults and the request log.

    def set_faults(self, *faults):
        self._control("POST", "/faults", faults)

    def reset(self):
        """No faults, and an empty log."""
        self._control("POST", "/reset", {})

    def uploads(self):
        """The log's entries of uploads, oldest first (see front.py for what an entry holds)."""
        return [entry for entry in self._control("GET", "/log", {}) if entry["method"] == "PUT" and entry["length"]]

    def _control(self, method, path, value):
        connection = http.client.HTTPConnection("127.0.0.1", self.ports["control"], timeout=30)
        try:
            connection.request(method, path, json.dumps(value))
            return json.loads(connection.getresponse().read())
        finally:
            connection.close()

    # Buckets and objects.

    def make_bucket(self, name):
        self._s3("PUT", f"/{name}")
        return name

    def keys(self, bucket):
        """Every key in the bucket."""
        keys, query = [], {"max-keys": "1000"}
        while True:
            page = ElementTree.fromstring(self._s3("GET", f"/{bucket}", query))
            keys += [element.text for element in page.iter(S3_NAMESPACE + "Key")]
            if page.findtext(S3_NAMESPACE + "IsTruncated") != "true":
                return keys
            query["marker"] = keys[-1]

    def get(self, bucket, key):
        return self._s3("GET", f"/{bucket}/{key}")

    def _s3(self, method, path, query=None):
        host = f"127.0.0.1:{self.ports['http']}"
        headers = signed_headers(method, host, path, query or {}, b"", ACCESS_KEY, SECRET_KEY)
        target = path + ("?" + "&".join(f"{k}={v}" for k, v in query.items()) if query else "")
        connection = http.client.HTTPConnection(host, timeout=60)
        try:
            connection.request(method, target, headers=headers)
            response = connection.getresponse()
            body = response.read()
        finally:
            connection.close()
        if response.status != 200:
            raise RuntimeError(f"{method} {path}: {response.status} {body.decode(errors='replace')}")
        return body
